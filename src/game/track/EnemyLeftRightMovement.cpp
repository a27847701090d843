/*
 * Walks an enemy back and forth by chaining tweens: Movement and ReturnLeg start each other from
 * their completion callbacks, with SwitchWalkingDirection called in between. LeftRightMove picks
 * the first leg and the matching animation parity, and KillMovement breaks the chain. The tween
 * handle moveTween holds the current leg, so killing it is enough to stop the walk.
 */
#include "game/track/EnemyLeftRightMovement.h"

#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "tween/TransformTweens.h"

void EnemyLeftRightMovement::OnEnable() {
    if (movement) LeftRightMove();
}

void EnemyLeftRightMovement::OnDisable() { KillMovement(); }

void EnemyLeftRightMovement::LeftRightMove() {
    if (!movement) return;
    // Example with moveAmount 5: from x = 2 the first leg goes to 5 with index 0; from x = -2 the
    // sign flips, so the first leg goes to -5 with index 1.
    if (transform().position().x >= 0) {
        moveIndex = 0;
    } else {
        moveAmount = -moveAmount;
        moveIndex = 1;
    }
    // A start while walking replaces the leg in progress rather than racing it.
    moveTween.Kill();
    SwitchWalkingDirection();
    Movement();
}

void EnemyLeftRightMovement::SwitchWalkingDirection() {
    // The old flag is cleared before the new one is set. Even indexes give WalkLeft and odd ones
    // WalkRight, so a turn must advance the index exactly once.
    const bool right = moveIndex % 2 != 0;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(right ? "WalkLeft" : "WalkRight", false);
        a->SetBool(right ? "WalkRight" : "WalkLeft", true);
    }
    moveIndex += 1;
}

void EnemyLeftRightMovement::Movement() {
    // The legs tween this object's own transform, which goes with the component: the
    // callbacks may hold `this`.
    moveTween = tween::DOMoveX(transform(), moveAmount, moveSpeed)
                    .SetSpeedBased()
                    .SetEase(moveEase)
                    .OnComplete([this] {
                        SwitchWalkingDirection();
                        ReturnLeg();
                    });
}

void EnemyLeftRightMovement::ReturnLeg() {
    // At the default speed of 10, the 10 units from 5 to -5 take one second.
    moveTween = tween::DOMoveX(transform(), -moveAmount, moveSpeed)
                    .SetSpeedBased()
                    .SetEase(moveEase)
                    .OnComplete([this] {
                        SwitchWalkingDirection();
                        Movement();
                    });
}

void EnemyLeftRightMovement::KillMovement() {
    if (!movement) return;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("WalkLeft", false);
        a->SetBool("WalkRight", false);
    }
    moveTween.Kill();
}

void EnemyLeftRightMovement::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "animator", animator);
    engine::Field(v, "movement", movement);
    engine::Field(v, "moveSpeed", moveSpeed);
    engine::Field(v, "moveEase", moveEase);
    engine::Field(v, "moveAmount", moveAmount);
}
