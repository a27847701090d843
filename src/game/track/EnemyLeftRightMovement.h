#pragma once
// EnemyLeftRightMovement: an enemy's walk across the track between world X -moveAmount
// and +moveAmount, with the walk animation ("WalkLeft" / "WalkRight") switched at every
// turn. With a positive moveAmount an enemy first walks to the turning point on its own
// side of the centre line. An enemy that does not walk (movement false) ignores starts
// and stops and leaves its animation parameters alone.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace engine {
class Animator;
}

class EnemyLeftRightMovement final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool movement = false;
    float moveSpeed = 10;  // units per second
    tween::Ease moveEase = tween::Ease::Linear;
    float moveAmount = 5;  // world X of the turning points, either sign
    int moveIndex = 0;     // direction changes so far; its parity picks the animation
    tween::Tween moveTween;

    // Starts (or restarts) the walk from where the enemy stands.
    void LeftRightMove();
    void SwitchWalkingDirection();
    // One leg to moveAmount, then one back to -moveAmount, then again, for good.
    void Movement();
    // Stands the enemy still where it is.
    void KillMovement();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void ReturnLeg();
};
