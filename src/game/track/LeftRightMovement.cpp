#include "game/track/LeftRightMovement.h"

#include "engine/scene/Transform.h"
#include "tween/TransformTweens.h"

void LeftRightMovement::OnEnable() { LeftRightMove(); }

void LeftRightMovement::LeftRightMove() {
    if (!movement) return;
    if (transform().position().x > 0) moveAmount = -moveAmount;
    // A second start replaces the swing in progress rather than racing it for the same X.
    moveTween.Kill();
    // The swing tweens this object's own transform, which goes with the component: the
    // callback may hold `this`.
    moveTween = tween::DOMoveX(transform(), moveAmount, moveSpeed)
                    .SetSpeedBased()
                    .SetEase(moveEase)
                    .OnComplete([this] {
                        moveTween = tween::DOMoveX(transform(), -moveAmount, moveSpeed)
                                        .SetSpeedBased()
                                        .SetEase(moveEase)
                                        .SetLoops(-1, tween::LoopType::Yoyo);
                    });
}

void LeftRightMovement::OnDisable() { moveTween.Kill(); }

void LeftRightMovement::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "movement", movement);
    engine::Field(v, "moveSpeed", moveSpeed);
    engine::Field(v, "moveEase", moveEase);
    engine::Field(v, "moveAmount", moveAmount);
}
