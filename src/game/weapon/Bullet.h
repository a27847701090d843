#pragma once
// Bullet: a fired bullet (the template of pool "Bullet", tagged "Bullet"). Each time it
// is taken from the pool it clears its trail, hides its models, enables its collider,
// scales its root up and starts its flight: one step per frame, from the frame it is
// enabled, until it has covered the player's total range along world z. Targets read
// `damage` and deactivate it, which returns it to the pool.
//
// The flight step: if the z recorded in the previous step is not below the target z the
// bullet deactivates; otherwise it records its current z and moves by its forward vector
// x BulletSpeed x frame time taken in its own frame, so its rotation counts twice (a
// bullet yawed by t flies along 2t). The check lags one step, so a bullet makes one more
// step from the first position at or past the target.
//
// The flight is stepped from Update rather than a routine or a timer: a bullet flies at
// every shot, and a shot allocates nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class Collider;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace engine

class Bullet final : public engine::Component {
public:
    float damage = 1;
    engine::Ref<engine::Transform> root;  // the visible child that scales up
    engine::Ref<engine::Collider> collider;
    std::vector<engine::Ref<engine::SceneObject>> models;  // one look per bullet level
    engine::Ref<engine::TrailRenderer> trailRenderer;

    float Damage() const { return damage; }
    // Stores the damage and shows the model of the level (clamped to
    // 0 ... LevelModels::MAX_MODEL_INDEX).
    void SetContent(int bulletLevel, float bulletDamage);
    void DisableCollider();
    // Starts the flight afresh with its first step.
    void MoveBullet();

    bool flying() const { return flying_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void FlightStep();

    bool flying_ = false;
    int lastStepFrame_ = -1;  // one step per frame, whichever call comes first
    float targetZ_ = 0;
    float recordedZ_ = 0;
    tween::Tween scaleTween_;
};
