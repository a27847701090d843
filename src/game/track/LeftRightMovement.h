#pragma once
// LeftRightMovement: swings an obstacle across the track in world X between the turning
// points -moveAmount and +moveAmount, from enable until disable. An object right of the
// centre line first crosses to the left turning point (the stored moveAmount is negated
// for that, and stays negated); one at or left of the centre first crosses to the right.
#include "engine/scene/Component.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

class LeftRightMovement final : public engine::Component {
public:
    bool movement = false;
    float moveSpeed = 20;  // units per second
    tween::Ease moveEase = tween::Ease::Unset;
    float moveAmount = 5;  // world X of the turning points, either sign
    tween::Tween moveTween;

    void LeftRightMove();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
};
