#pragma once
// Tweens of a Transform's position, rotation and scale. Each returns the new tween's
// handle; the transform is the target (its death ends the tween silently, and
// tween::Kill(transform) finds it). Durations are in seconds unless SetSpeedBased is
// chained (then units per second, degrees per second for rotations).
#include "engine/math/Vector3.h"
#include "tween/Tween.h"

namespace engine {
class Transform;
}

namespace tween {

Tween DOMove(engine::Transform& target, engine::Vector3 end, float duration);
Tween DOLocalMove(engine::Transform& target, engine::Vector3 end, float duration);
// One axis; the other two are left to whoever else moves them.
Tween DOMoveX(engine::Transform& target, float end, float duration);
Tween DOMoveY(engine::Transform& target, float end, float duration);
Tween DOMoveZ(engine::Transform& target, float end, float duration);
Tween DOLocalMoveX(engine::Transform& target, float end, float duration);
Tween DOLocalMoveY(engine::Transform& target, float end, float duration);
Tween DOLocalMoveZ(engine::Transform& target, float end, float duration);

// Moves to `end` while adding numJumps parabolic arcs of height jumpPower on y (world
// y, or local y for the local form). The ease drives both the travel and the arcs.
Tween DOJump(engine::Transform& target, engine::Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(engine::Transform& target, engine::Vector3 end, float jumpPower, int numJumps, float duration);

// Interpolates Euler angles (degrees) from the ones read at the start.
Tween DORotate(engine::Transform& target, engine::Vector3 eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(engine::Transform& target, engine::Vector3 eulerEnd, float duration,
                    RotateMode mode = RotateMode::Fast);

// Local scale.
Tween DOScale(engine::Transform& target, engine::Vector3 end, float duration);
Tween DOScale(engine::Transform& target, float end, float duration);

// Swings around the start value: vibrato swings per second of duration (at least one
// out and one back), each smaller than the one before, the back swings scaled by
// elasticity (0..1); ends exactly on the start value. Punches act on local values.
Tween DOPunchScale(engine::Transform& target, engine::Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
Tween DOPunchPosition(engine::Transform& target, engine::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);
Tween DOPunchRotation(engine::Transform& target, engine::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);

// Damped random offsets within ±strength per axis, ending on the start value (local).
Tween DOShakePosition(engine::Transform& target, float duration, engine::Vector3 strength = engine::Vector3::one(),
                      int vibrato = 10);
Tween DOShakeScale(engine::Transform& target, float duration, engine::Vector3 strength = engine::Vector3::one(),
                   int vibrato = 10);

}  // namespace tween
