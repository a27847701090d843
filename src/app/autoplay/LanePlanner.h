#pragma once
// LanePlanner: picks the lane the character should run in from what lies ahead. Every
// candidate lane across the track gets a score: the worth of each gate it passes
// through, a heavy penalty for each trap it meets, a pull towards the minigame entrance,
// a little for slowing bands avoided and enemies in the line of fire; nearer things
// count more. The best lane wins, ties going to the one closest to where the character
// is heading, so it does not wander.
#include <vector>

#include "app/autoplay/TrackView.h"
#include "game/weapon/ShootType.h"

namespace app {

class LanePlanner {
public:
    static constexpr float kLookAhead = 24.f;  // world units; about 2.4 s at the base speed
    static constexpr float kLookBehind = 0.5f;

    // The lane (character lane units) to steer to; `heading` is where the character
    // glides to now, `limit` the track's half width.
    float Choose(const std::vector<TrackThing>& ahead, float characterZ, float heading, float limit,
                 ShootType shooting) const;

    // What passing through the gate is worth: positive helps, negative hurts.
    static float GateWorth(const TrackThing& gate, ShootType shooting);
};

}  // namespace app
