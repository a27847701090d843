/*
 * Carries one piece of a dummy from hit to payout. Init records the resting scale and the
 * break-off direction, so it has to run before a hit or a break uses them. Break finishes any
 * scale tween, hands the detached piece to physics, tells the owning dummy and starts a routine.
 * After the tumbling delay that routine takes the body back from physics, steps it towards the bar
 * each frame and pays the damage in only after switching the object off.
 */
#include "game/weapon/DummyPiece.h"

#include <algorithm>
#include <utility>

#include "engine/loop/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/services/Utils.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/weapon/PlayerEvolutionHandler.h"
#include "game/weapon/WeaponEvolveObject.h"
#include "tween/TransformTweens.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::UI::InGamePanel;
using GameAssets::Scripts::UI::PanelType;
using GameAssets::Scripts::UI::UIManager;

namespace {

constexpr float SIDE_LIMIT = 0.25f;  // the break-off direction stays mostly backwards
constexpr float FLINCH_SCALE = 0.8f;
constexpr float FLINCH_DURATION = 0.25f;
constexpr float RECOVER_SCALE = 0.9f;
constexpr float RECOVER_DURATION = 0.15f;
// Below this distance the step is skipped, because dividing by a length near zero gives no usable
// direction.
constexpr float TARGET_REACHED = 0.00001f;

// Null when the UI manager, the in-game panel or the handle is missing, so the result has to be
// checked before use.
engine::Transform* BarHandle() {
    UIManager* ui = UIManager::Instance();
    auto* panel = ui ? dynamic_cast<InGamePanel*>(ui->GetPanel(PanelType::InGame)) : nullptr;
    return panel ? panel->EvolveBarHandle() : nullptr;
}

}  // namespace

void DummyPiece::Init() {
    FindRigidbodies();
    // The collider it falls with is made with the level, off until the piece breaks; the
    // body's ground test then finds its colliders in room made now.
    col = engine::Ref<engine::MeshCollider>(gameObject().GetComponent<engine::MeshCollider>());
    if (engine::Rigidbody* body = rb.Get()) body->ReserveColliders(2);
    originalScale = transform().localScale();
    const WeaponEvolveObject* owner = weaponEvolveObject.Get();
    const Vector3 from = owner ? owner->transform().position() : transform().position();
    explosionDirection = Utils::Direction(from, transform().position(), false, true);
    // Only x is limited and the vector is not normalised again: an x of 0.6 becomes 0.25 while y
    // and z stay as they were.
    explosionDirection.x = std::clamp(explosionDirection.x, -SIDE_LIMIT, SIDE_LIMIT);
}

void DummyPiece::FindRigidbodies() { rb = engine::Ref<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>()); }

void DummyPiece::Break(float breakDamage) {
    scaleTween1.Kill(true);
    // Completing the flinch starts its recovery: both end where they would.
    while (scaleTween2.IsActive()) scaleTween2.Kill(true);
    // Detached with its world pose kept, so the piece breaks off from where it is seen and no
    // longer moves with the dummy.
    transform().SetParent(nullptr, true);
    const float force = GameConfig::Instance() ? GameConfig::Instance()->DummyPieceBreakForce : 50.f;
    if (engine::Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        body->AddForce(explosionDirection * force);
        body->AddTorque(explosionDirection * force);
    }
    engine::MeshCollider* collider = col.Get();
    if (!collider) {  // a piece built without one gets it now
        collider = &gameObject().AddComponent<engine::MeshCollider>();
        col = engine::Ref<engine::MeshCollider>(collider);
    }
    // Convex is set before enabling, so a collider that was waiting switched off comes on in its
    // convex form.
    collider->convex = true;
    collider->SetEnabled(true);
    if (WeaponEvolveObject* owner = weaponEvolveObject.Get()) owner->RemovePiece(*this);
    MoveToBar(breakDamage);
}

// Both targets are fractions of originalScale, not of the current scale, so repeated hits don't
// shrink the piece further: an original scale of 2 goes to 1.6, then settles at 1.8.
void DummyPiece::DamageEffect() {
    scaleTween1.Kill(false);
    scaleTween2.Complete();
    engine::Ref<DummyPiece> self(this);
    scaleTween2 = tween::DOScale(transform(), originalScale * FLINCH_SCALE, FLINCH_DURATION).OnComplete([self] {
        if (DummyPiece* piece = self.Get())
            piece->scaleTween2 = tween::DOScale(piece->transform(), piece->originalScale * RECOVER_SCALE, RECOVER_DURATION);
    });
}

void DummyPiece::MoveToBar(float damage) {
    // A flight already under way is stopped first, so one piece can't pay its damage in twice.
    StopRoutine(disposable);
    disposable = isActiveAndEnabled() ? StartRoutine(FlyToBar(damage)) : engine::RoutineHandle{};
}

engine::Routine DummyPiece::FlyToBar(float damage) {
    co_await engine::WaitForSeconds{FLIGHT_DELAY};
    for (;;) {
        if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
        // Without a camera or a bar handle the step returns false, so the flight holds its place
        // and tries again next frame.
        if (StepTowardsBar(transform(), screenMoveOffset)) break;
        co_await engine::NextFrame();
    }
    disposable = {};
    gameObject().SetActive(false);
    if (PlayerEvolutionHandler* evolution = PlayerEvolutionHandler::Instance()) evolution->IncreaseEvolveValue(damage);
}

bool DummyPiece::StepTowardsBar(engine::Transform& piece, Vector3 screenOffset) {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* handle = BarHandle();
    if (!camera || !handle) return false;
    // Worked out afresh at every step, so the flight follows a moving camera or handle.
    const Vector3 target = camera->ScreenToWorldPoint(handle->position() + screenOffset);
    const Vector3 toTarget = target - piece.position();
    const float distance = toTarget.magnitude();
    // At speed 0.5 and a 0.02 s frame the step is 0.01 units; the min with the distance left keeps
    // a long frame from overshooting.
    const float speed = GameConfig::Instance() ? GameConfig::Instance()->EvolvePieceSpeed : 0.5f;
    if (distance > TARGET_REACHED)
        piece.SetPosition(piece.position() + toTarget / distance * std::min(speed * engine::Time::deltaTime(), distance));
    return (target - piece.position()).magnitude() < ARRIVAL_DISTANCE;
}

void DummyPiece::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "weaponEvolveObject", weaponEvolveObject);
    engine::Field(v, "rb", rb);
    engine::Field(v, "col", col);
    engine::Field(v, "originalScale", originalScale);
    engine::Field(v, "explosionDirection", explosionDirection);
    engine::Field(v, "screenMoveOffset", screenMoveOffset);
}
