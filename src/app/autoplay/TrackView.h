#pragma once
// TrackView: what the bot sees of the track ahead, as a player sees the screen: the
// kind, the lane span and the distance of each gate, trap, speed band, enemy, wall,
// minigame entrance and finish object. It never changes the scene. The objects are listed once
// per level (they are all laid out when the level scene loads) and re-read at every
// look, so a gate's value, a broken barrier or a used trap show as they are now.
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Engine;
class Transform;
}  // namespace engine

class Gate;
class LeftRightMovement;
class PlayerMovement;

namespace app {

enum class ThingKind { Gate, BarredGate, Trap, SpeedBand, Enemy, Wall, Minigame, Finish, Money };

// The words a loss report uses for the object kind.
std::string_view KindName(ThingKind kind);

struct TrackThing {
    ThingKind kind;
    float xMin, xMax;  // lane span, in the character's lane units
    float zMin, zMax;  // world z span
    float worth = 0;   // a gate's value, a band's speed, a wall's health
    const Gate* gate = nullptr;
    float vx = 0;      // sideways speed seen since the last look, lane units per second
    float sweep = 0;   // a swinging thing's turning points are at +-this (0: it stays put)
};

class TrackView {
public:
    // Lists the level's objects; false while there is no character to steer.
    bool Scan(engine::Engine& engine);
    void Clear();

    // The character, or null once its level is gone.
    PlayerMovement* character() const;
    float laneX() const;      // where the steered lane stands now
    float pendingX() const;   // where it glides to with no further drag
    float characterZ() const;

    // Things whose span reaches from `behind` units behind the character to `ahead`
    // units ahead of it, active and still able to act. Each look also notes where the
    // things stood, so the next one tells how fast the swinging ones move.
    void Look(float behind, float ahead, std::vector<TrackThing>& out);
    // Room for a scan of `things` things, so scanning a level allocates nothing.
    void Reserve(std::size_t things) {
        entries_.reserve(things);
        colliders_.reserve(16);
    }
    // How many things the last scan found: what a look can return at most.
    std::size_t size() const { return entries_.size(); }
    // The same without noting anything (what the character is at, now).
    void LookAround(float behind, float ahead, std::vector<TrackThing>& out) const;
    // The health of the nearest standing wall up to `ahead` units ahead; 0 when none.
    float WallAhead(float ahead) const;

private:
    struct Entry {
        ThingKind kind;
        engine::Ref<engine::Collider> collider;
        engine::Ref<Gate> gate;
        float worth = 0;
        float sweep = 0;
        float lastX = 0;      // lane centre at the last look
        double lastTime = -1; // game time of the last look, -1 before the first
    };

    // Where the character stands, read once per look: the same for every thing.
    struct Pose {
        float z = 0;
        const engine::Transform* laneParent = nullptr;  // null: lanes are world x
        float laneY = 0;
    };
    Pose ReadPose() const;
    bool Read(const Entry& e, float behind, float ahead, const Pose& pose, TrackThing& out) const;

    static float ToLane(const Pose& pose, float worldX, float worldZ);

    engine::Ref<PlayerMovement> character_;
    std::vector<Entry> entries_;
    std::vector<engine::Collider*> colliders_;  // one object's, reused through a scan
};

}  // namespace app
