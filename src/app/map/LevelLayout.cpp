/*
 * Turns the loaded scenes into a flat list of things with a kind, a footprint and label lines,
 * plus the extent of the track. ReadLayout visits the engine's objects, takes the extent from the
 * colliders under the environment root, and passes the other active objects to Read. Read tries
 * one component after another, and the first match settles the kind. Labels prefer the text a
 * scene label holds at that moment over the object's own numbers, so the layout shows the state at
 * the time of the call.
 */
#include "app/map/LevelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/finish/FinishObject.h"
#include "game/levels/EnvironmentRoot.h"
#include "game/minigame/CountHit.h"
#include "game/minigame/EvolveHit.h"
#include "game/minigame/FillObject.h"
#include "game/minigame/MiniGameArea.h"
#include "game/services/Utils.h"
#include "game/shop/UpgradeObject.h"
#include "game/track/Enemy.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/Gate.h"
#include "game/track/LeftRightMovement.h"
#include "game/track/Obstacle.h"
#include "game/track/SpeedObstacle.h"
#include "game/track/StackController.h"
#include "game/track/Wall.h"
#include "game/weapon/WeaponEvolveObject.h"

namespace app::map {
namespace {

using GameAssets::Scripts::Level::EnvironmentRoot;

// A number as the game shows it: one decimal at most, none on a whole number.
std::string Shown(float value) { return Utils::LimitedFloatWithDot(value, 1, true); }

// Zero counts as positive and gets a plus; a negative number brings its own sign.
std::string Signed(float value) { return value >= 0 ? "+" + Shown(value) : Shown(value); }

// What a label of the scene shows, or `fallback` while it shows nothing.
std::string LabelText(const engine::TextLabel* label, const std::string& fallback) {
    return label && !label->text().empty() ? label->text() : fallback;
}

// Extents are half sizes: centre 2 with extent 0.5 spans 1.5 to 2.5. Height is dropped, as the map
// looks from above.
void SetFootprint(MapThing& t, const engine::Bounds& b) {
    t.xMin = b.center.x - b.extents.x;
    t.xMax = b.center.x + b.extents.x;
    t.zMin = b.center.z - b.extents.z;
    t.zMax = b.center.z + b.extents.z;
}

// The box of the object's first collider; `half` units around where it stands without one.
void FootprintOf(MapThing& t, const engine::SceneObject& o, const engine::Collider* collider = nullptr,
                 float half = 0.5f) {
    // A collider named by the caller wins over the object's own first one; a null one falls back
    // to that search.
    if (!collider) collider = o.GetComponent<engine::Collider>();
    if (collider) {
        SetFootprint(t, collider->bounds());
        return;
    }
    // This uses t.x and t.z, so they must be set before the call. At x = 1 with half = 0.8 the
    // footprint runs from 0.2 to 1.8.
    t.xMin = t.x - half;
    t.xMax = t.x + half;
    t.zMin = t.z - half;
    t.zMax = t.z + half;
}

// Reads one object; false when it is nothing the map shows.
bool Read(const engine::SceneObject& o, MapThing& t) {
    // The position is stored first because FootprintOf may need it. It is written even when Read
    // ends up returning false, so the caller must drop the thing then.
    const engine::Vector3 at = o.transform().position();
    t.x = at.x;
    t.z = at.z;
    // The order of these tests decides what an object with several of the components is listed as:
    // the earlier test wins, and the object appears once.
    if (const Gate* gate = o.GetComponent<Gate>()) {
        t.kind = gate->currentValue >= 0 ? MapKind::Gate : MapKind::BadGate;
        FootprintOf(t, o, gate->gateCollider.Get());
        const std::string name = LabelText(gate->gateNameText.Get(), std::string(Gate::Label(gate->gateType)));
        // The name and the value are always the first two lines; the rate, planks and bricks
        // follow only where the gate has them.
        t.label.push_back(name);
        t.label.push_back(LabelText(gate->valueText.Get(), Signed(gate->currentValue)));
        if (gate->increaseByRate) t.label.push_back(Signed(static_cast<float>(gate->increaseRate)) + " A HIT");
        // The counts are stored even when they are zero, while the label lines below need more
        // than zero.
        t.planks = gate->plankHealth;
        t.bricks = gate->brickHealth;
        if (gate->plankHealth > 0) t.label.push_back("PLANKS " + std::to_string(gate->plankHealth));
        if (gate->brickHealth > 0) t.label.push_back("BRICKS " + std::to_string(gate->brickHealth));
        return true;
    }
    if (const Wall* wall = o.GetComponent<Wall>()) {
        t.kind = MapKind::Wall;
        FootprintOf(t, o, wall->wallCollider.Get());
        t.label.push_back("WALL " + LabelText(wall->healthText.Get(), Shown(wall->wallHealth)));
        return true;
    }
    if (const Enemy* enemy = o.GetComponent<Enemy>()) {
        t.kind = MapKind::Enemy;
        FootprintOf(t, o);
        t.label.push_back("ENEMY " + LabelText(enemy->healthText.Get(), Shown(enemy->enemyHealth)));
        // The component alone is not enough: with movement off the enemy stands still and gets no
        // range.
        if (const EnemyLeftRightMovement* walk = o.GetComponent<EnemyLeftRightMovement>(); walk && walk->movement) {
            t.swings = true;
            // fabs keeps the minimum on the left whatever the sign of moveAmount: -3 and 3 both
            // give -3 to 3. The range is centred on world x = 0, not on where the object stands.
            t.swingMin = -std::fabs(walk->moveAmount);
            t.swingMax = std::fabs(walk->moveAmount);
        }
        return true;
    }
    // Traps and movers share the Obstacle component; a LeftRightMovement that is switched on makes
    // the difference. One that is switched off leaves a trap.
    if (o.GetComponent<Obstacle>()) {
        FootprintOf(t, o);
        const LeftRightMovement* swing = o.GetComponent<LeftRightMovement>();
        if (swing && swing->movement) {
            t.kind = MapKind::Mover;
            t.swings = true;
            t.swingMin = -std::fabs(swing->moveAmount);
            t.swingMax = std::fabs(swing->moveAmount);
            t.label.push_back("MOVER");
        } else {
            t.kind = MapKind::Trap;
            t.label.push_back("TRAP");
        }
        return true;
    }
    if (const SpeedObstacle* band = o.GetComponent<SpeedObstacle>()) {
        // The sign picks both the kind and the word: a speed of -2 is a SlowDown labelled "SLOW
        // -2", and 0 counts as speeding up.
        t.kind = band->speed >= 0 ? MapKind::SpeedUp : MapKind::SlowDown;
        FootprintOf(t, o);
        t.label.push_back((band->speed >= 0 ? "SPEED " : "SLOW ") + Signed(band->speed));
        return true;
    }
    if (const UpgradeObject* upgrade = o.GetComponent<UpgradeObject>()) {
        t.kind = MapKind::Upgrade;
        FootprintOf(t, o);
        t.label.push_back("UPGRADE " + Shown(upgrade->health));
        return true;
    }
    if (const WeaponEvolveObject* dummy = o.GetComponent<WeaponEvolveObject>()) {
        t.kind = MapKind::Dummy;
        FootprintOf(t, o);
        t.label.push_back("DUMMY " + LabelText(dummy->healthText.Get(), Shown(dummy->health)));
        return true;
    }
    if (o.GetComponent<StackController>()) {
        t.kind = MapKind::Domino;
        // The wider half of 0.8 matters only when the object itself has no collider.
        FootprintOf(t, o, nullptr, 0.8f);
        t.label.push_back("DOMINO");
        return true;
    }
    if (const CountHit* count = o.GetComponent<CountHit>()) {
        t.kind = MapKind::Station;
        FootprintOf(t, o);
        t.label.push_back("BULLETS " + std::to_string(count->bulletCount));
        return true;
    }
    if (o.GetComponent<EvolveHit>()) {
        t.kind = MapKind::Station;
        FootprintOf(t, o);
        t.label.push_back("EVOLVE");
        return true;
    }
    if (o.GetComponent<FillObject>()) {
        // A set piece gets a footprint but no label, as does the belt further down.
        t.kind = MapKind::SetPiece;
        FootprintOf(t, o);
        return true;
    }
    if (o.GetComponent<MiniGameArea>()) {
        t.kind = MapKind::Minigame;
        FootprintOf(t, o);
        t.label.push_back("MINIGAME");
        return true;
    }
    if (const FinishObject* hexagon = o.GetComponent<FinishObject>()) {
        t.kind = MapKind::Hexagon;
        FootprintOf(t, o, hexagon->baseCollider.Get());
        // Only the fallback is divided by SCENE_HEALTH_SCALE; a text found on the label is used as
        // it stands.
        t.label.push_back(LabelText(hexagon->healthText.Get(), Shown(hexagon->objHealth / FinishObject::SCENE_HEALTH_SCALE)));
        return true;
    }
    // The belt is recognised by its object name, so renaming it in a scene takes it off the map.
    // Asking for a renderer passes over a "Belt" that draws nothing itself.
    if (o.name() == "Belt" && o.GetComponent<engine::MeshRenderer>()) {
        // A unit box stretched by its scale.
        t.kind = MapKind::Belt;
        // The scale serves as the full size, hence the half below: a scale of 2 reaches 1 to
        // either side. fabs keeps a mirrored object from getting its minimum and maximum swapped.
        const engine::Vector3 size = o.transform().lossyScale();
        SetFootprint(t, engine::Bounds::FromCenterExtents(at, engine::Vector3(std::fabs(size.x), std::fabs(size.y),
                                                                               std::fabs(size.z)) * 0.5f));
        return true;
    }
    // Tag and name tests come last, so an object tagged "Finish" that also has one of the
    // components above keeps that component's kind.
    if (o.CompareTag("Finish") && o.GetComponent<engine::Collider>()) {
        t.kind = MapKind::FinishLine;
        FootprintOf(t, o);
        t.label.push_back("FINISH");
        return true;
    }
    if (o.name() == "EndLine" && o.GetComponent<engine::Collider>()) {
        t.kind = MapKind::EndLine;
        FootprintOf(t, o);
        t.label.push_back("END");
        return true;
    }
    return false;
}

}  // namespace

LevelLayout ReadLayout(engine::Engine& engine) {
    LevelLayout layout;
    // Tells the layout's default extent from a measured one. The first collider replaces the
    // defaults; without this flag a track starting at z = 5 would keep the default -10 as its
    // start.
    bool trackSeen = false;
    std::vector<engine::Collider*> ground;
    engine.ForEachObject([&](engine::SceneObject& o) {
        if (o.scene().buildIndex() == 0 || !o.activeInHierarchy()) return;
        if (o.GetComponent<EnvironmentRoot>()) {
            // The track and its rails: their colliders' span is the track's.
            ground.clear();
            o.GetComponentsInChildren<engine::Collider>(ground);
            for (const engine::Collider* c : ground) {
                const engine::Bounds b = c->bounds();
                const float z0 = b.center.z - b.extents.z, z1 = b.center.z + b.extents.z;
                const float x0 = b.center.x - b.extents.x, x1 = b.center.x + b.extents.x;
                // Later colliders only widen the span: pieces from 0 to 40 and from 40 to 90 give
                // a track from 0 to 90.
                layout.trackStart = trackSeen ? std::min(layout.trackStart, z0) : z0;
                layout.trackEnd = trackSeen ? std::max(layout.trackEnd, z1) : z1;
                layout.trackLeft = trackSeen ? std::min(layout.trackLeft, x0) : x0;
                layout.trackRight = trackSeen ? std::max(layout.trackRight, x1) : x1;
                trackSeen = true;
            }
            return;
        }
        // A fresh thing for each object, so nothing a failed Read left behind reaches the next
        // one.
        MapThing thing;
        if (Read(o, thing)) layout.things.push_back(std::move(thing));
    });
    // Here the defaults do take part: things between 4 and 50 give a track from -10 to 50. Only z
    // is widened; the side edges keep their defaults.
    if (!trackSeen) {
        // No environment: the span of what stands on it.
        for (const MapThing& t : layout.things) {
            layout.trackStart = std::min(layout.trackStart, t.zMin);
            layout.trackEnd = std::max(layout.trackEnd, t.zMax);
        }
    }
    return layout;
}

}  // namespace app::map
