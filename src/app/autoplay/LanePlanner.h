#pragma once
// LanePlanner: picks the lane the character should steer to from what lies ahead. For
// every candidate lane across the track, turned to now or after a short wait, it
// follows the path the character would take there (the steered lane glides towards its target by a fixed share a frame while it
// runs forward) and scores what that path meets: the worth of each gate it passes
// through, a heavy penalty for each trap it touches (a swinging trap where it will be by
// then), a pull into the minigame entrance, a little for slowing bands avoided and
// enemies in the line of fire; a wall farther on makes the firepower gates weigh more. Nearer things count more; ties go to the lane closest to
// where the character is heading, so it does not wander.
#include <vector>

#include "app/autoplay/TrackView.h"
#include "game/weapon/ShootType.h"

namespace app {

// How the character moves now.
struct Motion {
    float z = 0;            // world z
    float lane = 0;         // the steered lane's x now
    float heading = 0;      // where it glides to with no further drag
    float speed = 10;       // forward, units per second
    float glidePerSecond = 6.25f;  // share of the way to the target covered per second (x dt per frame)
    float limit = 5;        // the lane stays within +-this
    float wallAhead = 0;    // health of a standing wall farther on (0: none), which only shots pass
};

class LanePlanner {
public:
    static constexpr float kLookAhead = 24.f;  // world units; about 2.4 s at the base speed
    static constexpr float kLookBehind = 1.f;

    // Plans that keep the heading a while before turning (0 to 0.6 s).
    static constexpr int kDelayCount = 6;

    // Room for planning over `things` things ahead without allocating.
    void Reserve(std::size_t things) const { meetings_.reserve(things); }

    // `shunned`: gates the bot has misjudged; passing one is worth nothing to it.
    float Choose(const std::vector<TrackThing>& ahead, const Motion& motion, ShootType shooting,
                 const std::vector<const Gate*>& shunned = {}) const;

    // What passing through the gate is worth: positive helps, negative hurts. With a wall
    // ahead, what makes the shots hit harder or sooner counts double and money hardly.
    static float GateWorth(const TrackThing& gate, ShootType shooting, bool wallAhead = false);

private:
    // When and how the character meets each thing ahead, the same for every plan.
    struct Meeting {
        float dz, near, tIn, tOut;
        float keepIn, keepOut;     // the share of the way left to glide at tIn and tOut
        float swingIn, swingOut;   // a swinging thing's offset then
        float trapWeight;
    };
    void Meet(const std::vector<TrackThing>& ahead, const Motion& motion) const;
    // The plan "keep the heading for the delay's seconds, then steer to `target`".
    float Score(const std::vector<TrackThing>& ahead, const Motion& motion, int delayIndex, float target,
                ShootType shooting, const std::vector<const Gate*>& shunned) const;

    // Scratch of Choose, kept so planning allocates nothing once warm.
    mutable std::vector<Meeting> meetings_;
    mutable float keepAtDelay_[kDelayCount] = {};
};

}  // namespace app
