#pragma once
// PlayerMovement: the character's run and steering. Once started, every frame from the
// first GameStart to the first GameEnd the component's object runs forward along world
// z at currentSpeed, and the finger drag of the frame steers `root` sideways:
//   - the drag requests root.x + drag.x * Sensitivity * dt, clamped to +-ClampedXValue;
//   - the request joins what is still pending, and the root moves by the share
//     k = clamp01(HorizontalMovementDampening * HorizontalTranslateSpeed * dt) of it,
//     so it glides on after the finger stops; the result is clamped again;
//   - `model` rolls (local z) towards -drag.x clamped to +-ClampedTiltAngle, times
//     TiltMultiplier, critically damped over TiltDuration; back upright with no drag.
// The whole step is skipped while an obstacle knocks the character back, and while
// moveEnable is false. The tuning is read from GameConfig at each use.
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"

namespace engine {
class Transform;
}

class PlayerMovement final : public engine::Component {
public:
    // (Re)starts the per-frame movement: it waits for the next GameStart and ends at the
    // first GameEnd after it, or when this component is disabled. Called on the first
    // frame.
    void Move();
    // The three stages of a step.
    void MoveForward();
    void Translate(engine::Vector2 delta);
    void Tilt(engine::Transform& target, engine::Vector2 screenDelta);

    void UpdateSpeed(float amount);
    void ResetSpeed();
    void StartMove();
    void StopMove();

    void OnEnable() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> root;   // moved sideways: its local x is the lane
    engine::Ref<engine::Transform> model;  // rolls about its local z
    engine::FingerFilter use;              // steering fingers: all but those begun on the interface
    engine::Vector2 screenDelta;           // the last step's finger movement, pixels
    float tiltVelocity = 0;                // the roll smoother's state, degrees per second
    float currentSpeed = 0;                // forward, units per second
    rx::Disposable moveDisposable;
    engine::Vector3 currentPosition;         // root.localPosition when the step began
    engine::Vector3 remainingTranslation;    // sideways offset still to glide
    engine::Vector3 newRemainingTranslation;
    engine::Vector3 position;
    float dampening = 0;
    bool moveEnable = true;

    // Set by the character's contact sensor while an obstacle knocks it back; the
    // movement step is skipped meanwhile.
    bool isObstacleHit = false;

private:
    void Step();

    std::vector<engine::Finger> fingers_;  // this frame's steering fingers (storage reused)
};
