/*
 * Turns bullet contacts into damage, a pause in the walk and, at zero health, a single death
 * sequence. Control runs from OnTriggerEnter through Damage to CheckDeath, which either calls Die
 * or schedules ResumeWalk. The handle movementDispose links these steps: a hit or a death cancels
 * the waiting resume, so an old timer cannot restart the walk.
 */
#include "game/track/Enemy.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/services/PoolManager.h"
#include "game/services/Utils.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/weapon/Bullet.h"
#include "tween/TransformTweens.h"

using engine::Vector3;
using GameAssets::Scripts::PoolManager;

namespace {

void PlayFX(std::string_view pool, Vector3 at) {
    if (PoolManager* pools = PoolManager::Instance()) pools->GetFromPool(pool, at);
}

}  // namespace

// The label is set up in the one player-facing number format, the same as after a hit.
void Enemy::OnEnable() { ShowHealth(); }

void Enemy::ShowHealth() {
    if (engine::TextLabel* label = healthText.Get()) label->SetText(Utils::LimitedFloatWithDot(enemyHealth, 1, true));
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (Bullet* bullet = other.GetComponent<Bullet>()) {
        const float damage = bullet->damage;
        bullet->gameObject().SetActive(false);
        PlayFX("HitFX", transform().position() + Vector3(0, HIT_FX_HEIGHT, 0));
        StopRoutine(movementDispose);
        movementDispose = {};
        if (EnemyLeftRightMovement* walk = enemyMovement.Get()) walk->KillMovement();
        Damage(damage);
    }
    if (other.CompareTag("Player")) gameObject().SetActive(false);
}

void Enemy::Damage(float damage) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Hit");
    // The clamp works both ways: health 3 minus damage 5 gives 0, and a starting health of 150
    // minus 10 gives 100, not 140.
    enemyHealth = engine::Mathf::Clamp(enemyHealth - damage, 0.f, MAX_HEALTH);
    ShowHealth();
    CheckDeath();
}

void Enemy::CheckDeath() {
    if (enemyHealth <= 0) {
        Die();
        return;
    }
    StopRoutine(movementDispose);
    // An inactive enemy gets an empty handle instead of a routine, since Damage can also be called
    // from outside.
    movementDispose = isActiveAndEnabled() ? StartRoutine(ResumeWalk()) : engine::RoutineHandle{};
}

engine::Routine Enemy::ResumeWalk() {
    co_await engine::WaitForSeconds{RESUME_DELAY};
    // The wait is over, so the handle is dropped before the walk starts; a later StopRoutine then
    // has no finished routine to act on.
    movementDispose = {};
    if (EnemyLeftRightMovement* walk = enemyMovement.Get()) walk->LeftRightMove();
}

void Enemy::Die() {
    // Bullets that arrive in the step of death still meet the enemy: it dies once.
    if (dead_) return;
    // Set before the effects below, so a repeated call returns at once and cannot drop the money
    // or start the removal twice.
    dead_ = true;
    StopRoutine(movementDispose);
    movementDispose = {};
    if (EnemyLeftRightMovement* walk = enemyMovement.Get()) walk->KillMovement();
    if (engine::TextLabel* label = healthText.Get())
        if (engine::Transform* holder = label->transform().parent()) holder->gameObject().SetActive(false);
    const Vector3 at = transform().position();
    PlayFX("EnemyDieFX", at + Vector3(0, DIE_FX_HEIGHT, 0));
    if (engine::Transform* drop = money.Get()) {
        drop->gameObject().SetActive(true);
        // Detached with its world position kept, so the money stays in the scene when the enemy's
        // object is deactivated.
        drop->SetParent(nullptr, true);
        tween::DOJump(*drop, at + Vector3(0, 0, MONEY_THROW), MONEY_JUMP_POWER, 1, MONEY_JUMP_TIME);
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Die");
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    // This handle is not stored, so the StopRoutine calls on movementDispose leave the removal
    // running.
    if (isActiveAndEnabled()) StartRoutine(RemoveLater());
}

engine::Routine Enemy::RemoveLater() {
    co_await engine::WaitForSeconds{REMOVE_DELAY};
    gameObject().SetActive(false);
}

void Enemy::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "enemyHealth", enemyHealth);
    engine::Field(v, "healthText", healthText);
    engine::Field(v, "money", money);
    engine::Field(v, "animator", animator);
    engine::Field(v, "enemyMovement", enemyMovement);
}
