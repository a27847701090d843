#pragma once
// DummyPiece: one breakable piece of a weapon-evolve dummy. It flinches on every hit its
// dummy takes; when broken it falls off under physics, and FLIGHT_DELAY later flies to
// the evolve bar on screen, where it adds the damage that broke it to the weapon's evolve
// meter. The flight outlives the dummy: the piece is detached from it when it breaks.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "tween/Tween.h"

namespace engine {
class MeshCollider;
class Rigidbody;
class Transform;
}  // namespace engine

class WeaponEvolveObject;

class DummyPiece final : public engine::Component {
public:
    static constexpr float FLIGHT_DELAY = 2;         // seconds of tumbling before the flight
    static constexpr float ARRIVAL_DISTANCE = 0.5f;  // world units from the bar's point

    engine::Ref<WeaponEvolveObject> weaponEvolveObject;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::MeshCollider> col;
    engine::Vector3 originalScale;
    engine::Vector3 explosionDirection;
    tween::Tween scaleTween1;
    tween::Tween scaleTween2;
    engine::RoutineHandle disposable;  // the running flight to the bar
    engine::Vector3 worldPos;
    engine::Vector3 direction;
    engine::Vector3 screenMoveOffset;  // pixels on x and y, depth in front of the camera on z

    void Init();
    void Break(float breakDamage);
    void DamageEffect();
    void MoveToBar(float damage);
    void FindRigidbodies();

    // One step of a flight to the evolve bar: `piece` moves straight towards the world
    // point the main camera sees at the bar's handle plus `screenOffset`, by
    // EvolvePieceSpeed x frame time. True when it has then arrived.
    static bool StepTowardsBar(engine::Transform& piece, engine::Vector3 screenOffset);

private:
    // A routine rather than a delayed per-frame stream: its frame is recycled, so a
    // piece breaking off in a warm game allocates nothing for its flight.
    engine::Routine FlyToBar(float damage);

    void Fields(engine::FieldVisitor& v) override;
};
