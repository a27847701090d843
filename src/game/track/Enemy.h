#pragma once
// Enemy: a figure on the track with a health label. Every bullet that reaches it is spent
// on it: the walk stops, the hit animation plays and health drops (kept within
// 0 ... MAX_HEALTH at every hit). The walk resumes RESUME_DELAY after the last hit. At zero
// health the label goes, the carried money is dropped and jumps ahead along the track,
// the death animation plays and the enemy is gone REMOVE_DELAY later. The character
// running into it simply removes it. The pending resume and the removal end with the
// enemy's object.
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Collider;
class TextLabel;
class Transform;
}  // namespace engine

class EnemyLeftRightMovement;

class Enemy final : public engine::Component {
public:
    static constexpr float MAX_HEALTH = 100;
    static constexpr float RESUME_DELAY = 1.25f;   // seconds after the last hit
    static constexpr float REMOVE_DELAY = 2.f;     // seconds from death to removal
    static constexpr float HIT_FX_HEIGHT = 2.f;
    static constexpr float DIE_FX_HEIGHT = 3.f;
    static constexpr float MONEY_THROW = 10.f;     // along world z
    static constexpr float MONEY_JUMP_POWER = 3.f;
    static constexpr float MONEY_JUMP_TIME = 0.35f;

    float enemyHealth = 0;
    engine::Ref<engine::TextLabel> healthText;  // its parent holds the label
    engine::Ref<engine::Transform> money;       // inactive until death
    engine::Ref<engine::Animator> animator;
    engine::Ref<EnemyLeftRightMovement> enemyMovement;
    engine::RoutineHandle movementDispose;      // the pending walk resume

    void Damage(float damage);
    void CheckDeath();

    bool dead() const { return dead_; }

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void ShowHealth();
    void Die();
    engine::Routine ResumeWalk();
    engine::Routine RemoveLater();

    bool dead_ = false;
};
