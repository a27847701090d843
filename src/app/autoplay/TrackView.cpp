/*
 * Lists the objects of a level that matter to the bot and measures them against the character on
 * request. Scan fills the list once, and the looks walk it and hand each entry to Read, which
 * drops what is gone or spent and measures the rest where it stands now. Each look takes the
 * character's pose once and uses it for the whole list. Look also writes positions and times back
 * into the entries, so its speeds depend on the call before, while LookAround and WallAhead change
 * nothing. Without a character from a successful Scan, the looks find nothing.
 */
#include "app/autoplay/TrackView.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/finish/FinishObject.h"
#include "game/player/PlayerMovement.h"
#include "game/track/Enemy.h"
#include "game/track/Gate.h"
#include "game/track/LeftRightMovement.h"
#include "game/track/SpeedObstacle.h"
#include "game/track/Wall.h"

namespace app {

std::string_view KindName(ThingKind kind) {
    switch (kind) {
        case ThingKind::Gate: return "gate";
        case ThingKind::BarredGate: return "barred gate";
        case ThingKind::Trap: return "trap obstacle";
        case ThingKind::SpeedBand: return "speed band";
        case ThingKind::Enemy: return "enemy";
        case ThingKind::Wall: return "wall";
        case ThingKind::Minigame: return "minigame";
        case ThingKind::Finish: return "finish";
        case ThingKind::Money: return "money";
    }
    // Reached only by a value outside the enum. The switch has no default, so the compiler can
    // warn when a new kind gets no name.
    return "track";
}

// The old list goes first, so a scan that finds no character leaves the view empty. For each
// object the first match wins: one with a Gate, Wall or Enemy is listed by that component, and its
// tag is not looked at.
bool TrackView::Scan(engine::Engine& engine) {
    Clear();
    character_ = engine::Ref<PlayerMovement>(engine.FindObjectOfType<PlayerMovement>());
    if (!character_) return false;
    std::vector<engine::Collider*>& colliders = colliders_;
    engine.ForEachObject([&](engine::SceneObject& o) {
        if (Gate* gate = o.GetComponent<Gate>()) {
            entries_.push_back({ThingKind::Gate, engine::Ref<engine::Collider>(gate->gateCollider.Get()),
                                engine::Ref<Gate>(gate), 0});
            return;
        }
        if (Wall* wall = o.GetComponent<Wall>()) {
            entries_.push_back({ThingKind::Wall, engine::Ref<engine::Collider>(wall->wallCollider.Get()), {}, 0});
            return;
        }
        if (o.GetComponent<Enemy>()) {
            // An enemy without a collider is left out, as it has no span to measure.
            if (auto* c = o.GetComponent<engine::Collider>())
                entries_.push_back({ThingKind::Enemy, engine::Ref<engine::Collider>(c), {}, 0});
            return;
        }
        colliders.clear();
        o.GetComponents(colliders);
        // An object with several colliders gets one entry for each, all of the same kind.
        for (engine::Collider* c : colliders) {
            const std::string& tag = o.tag();
            ThingKind kind;
            float worth = 0;
            if (tag == "Obstacle") {
                kind = ThingKind::Trap;
            } else if (tag == "SpeedObstacle") {
                kind = ThingKind::SpeedBand;
                // A band's speed is fixed here at scan time, while Read takes the worth of gates
                // and walls afresh at each look.
                if (const SpeedObstacle* band = o.GetComponent<SpeedObstacle>()) worth = band->speed;
            } else if (tag == "Minigame") {
                kind = ThingKind::Minigame;
            } else if (tag == "FinishObject") {
                kind = ThingKind::Finish;
            } else if (tag == "Money") {
                kind = ThingKind::Money;  // a dropped pickup, there once its enemy or hexagon is gone
            } else {
                continue;
            }
            Entry entry{kind, engine::Ref<engine::Collider>(c), {}, worth};
            // The sign of moveAmount is dropped: -2 gives a sweep of 2. With movement off the
            // sweep stays 0, and Look then reports no sideways speed.
            if (const LeftRightMovement* swing = o.GetComponent<LeftRightMovement>(); swing && swing->movement)
                entry.sweep = std::fabs(swing->moveAmount);
            entries_.push_back(entry);
        }
    });
    return true;
}

void TrackView::Clear() {
    entries_.clear();
    character_ = {};
}

PlayerMovement* TrackView::character() const { return character_.Get(); }

// A missing character also gives 0, which is a possible lane position too; character() tells the
// two apart.
float TrackView::laneX() const {
    const PlayerMovement* c = character_.Get();
    return c && c->root ? c->root->localPosition().x : 0.f;
}

float TrackView::pendingX() const {
    const PlayerMovement* c = character_.Get();
    return c ? laneX() + c->remainingTranslation.x : 0.f;
}

float TrackView::characterZ() const {
    const PlayerMovement* c = character_.Get();
    return c && c->root ? c->root->position().z : 0.f;
}

TrackView::Pose TrackView::ReadPose() const {
    Pose pose;
    pose.z = characterZ();
    const PlayerMovement* c = character_.Get();
    const engine::Transform* lane = c ? c->root.Get() : nullptr;
    // With no root or no parent above it, laneParent stays null and ToLane returns world x
    // unchanged.
    if (lane && lane->parent()) {
        pose.laneParent = lane->parent();
        pose.laneY = lane->position().y;
    }
    return pose;
}

// The lane is the root's local x under its parent, so a track placed off the world's
// origin still reads in the units the steering uses.
float TrackView::ToLane(const Pose& pose, float worldX, float worldZ) {
    if (!pose.laneParent) return worldX;
    return pose.laneParent->InverseTransformPoint(engine::Vector3(worldX, pose.laneY, worldZ)).x;
}

// Fills `t` only for a thing in range that can still act. When a dead enemy or a broken wall
// returns false, `t` has already been overwritten, so use it only after true.
bool TrackView::Read(const Entry& e, float behind, float ahead, const Pose& pose, TrackThing& t) const {
    const engine::Collider* c = e.collider.Get();
    if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) return false;
    const engine::Bounds b = c->bounds();
    const float z = pose.z;
    const float zMin = b.center.z - b.extents.z, zMax = b.center.z + b.extents.z;
    // Any overlap with the range is enough. With z 100 and behind 2, a thing ending at 98 is still
    // in and one ending at 97.5 is out.
    if (zMax < z - behind || zMin > z + ahead) return false;
    // Both edges are converted and then sorted, because a turned parent can swap left and right.
    const float a = ToLane(pose, b.center.x - b.extents.x, b.center.z);
    const float d = ToLane(pose, b.center.x + b.extents.x, b.center.z);
    t = TrackThing{e.kind, std::min(a, d), std::max(a, d), zMin, zMax, e.worth, nullptr};
    t.sweep = e.sweep;
    if (const Gate* gate = e.gate.Get()) {
        t.gate = gate;
        t.worth = gate->currentValue;
        // The entry itself stays a Gate, so once the plank health reaches 0 the next read reports
        // a plain gate.
        if (gate->currentPlankHealth > 0) t.kind = ThingKind::BarredGate;
    }
    if (e.kind == ThingKind::Enemy) {
        const Enemy* enemy = c->gameObject().GetComponent<Enemy>();
        if (enemy && enemy->dead()) return false;
    }
    if (e.kind == ThingKind::Wall) {
        const Wall* wall = c->gameObject().GetComponent<Wall>();
        if (!wall || wall->broken()) return false;
        t.worth = wall->wallHealth;
    }
    return true;
}

float TrackView::WallAhead(float ahead) const {
    if (!character_) return 0;
    const Pose pose = ReadPose();
    const float z = pose.z;
    // A wall the character already overlaps has a negative distance and so beats those further on.
    // Of two equally near walls the later entry wins.
    float nearest = ahead, health = 0;
    TrackThing t{};
    for (const Entry& e : entries_)
        if (e.kind == ThingKind::Wall && Read(e, 0, ahead, pose, t) && t.zMin - z <= nearest) {
            nearest = t.zMin - z;
            health = t.worth;
        }
    return health;
}

void TrackView::LookAround(float behind, float ahead, std::vector<TrackThing>& out) const {
    out.clear();
    if (!character_) return;
    const Pose pose = ReadPose();
    TrackThing t{};
    for (const Entry& e : entries_)
        if (Read(e, behind, ahead, pose, t)) out.push_back(t);
}

void TrackView::Look(float behind, float ahead, std::vector<TrackThing>& out) {
    out.clear();
    if (!character_) return;
    const double now = character_->gameObject().engine().time().time;
    const Pose pose = ReadPose();
    TrackThing t{};
    for (Entry& e : entries_) {
        // A skipped entry keeps its old position and time, so its speed on coming back is the
        // average over the whole gap.
        if (!Read(e, behind, ahead, pose, t)) continue;
        const float x = (t.xMin + t.xMax) * 0.5f;
        // Read has reset vx to 0, and it stays so on the first look or when no game time has
        // passed, which would divide by zero. A centre going from 1 to 1.2 in 0.1 s gives 2 units
        // per second.
        if (e.sweep > 0 && e.lastTime >= 0 && now > e.lastTime)
            t.vx = static_cast<float>((x - e.lastX) / (now - e.lastTime));
        e.lastX = x;
        e.lastTime = now;
        out.push_back(t);
    }
}

}  // namespace app
