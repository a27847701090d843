/*
 * A pooled bullet's flight runs from enable to disable. OnEnable resets the look and calls
 * MoveBullet, which fixes the target z and takes the first step; Update then repeats FlightStep
 * while flying_ is set, until the step itself deactivates the object. Since OnEnable hides the
 * models, SetContent has to follow enabling for its model to stay visible.
 */
#include "game/weapon/Bullet.h"

#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameConfig.h"
#include "game/player/PlayerStats.h"
#include "game/weapon/LevelModels.h"
#include "tween/TransformTweens.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;

namespace {

constexpr float START_SCALE = 0.1f;

}  // namespace

void Bullet::OnEnable() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
    LevelModels::HideAll(models);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    if (engine::Transform* r = root.Get()) {
        // A bullet put away while still growing starts its new growth from the small size.
        scaleTween_.Kill(false);
        r->SetLocalScale(Vector3::one() * START_SCALE);
        const GameConfig* config = GameConfig::Instance();
        scaleTween_ = tween::DOScale(*r, Vector3::one(), config ? config->BulletScaleUpTime() : 0.f)
                          .SetEase(tween::Ease::OutCubic);
    }
    MoveBullet();
}

// Ends the flight whoever deactivates the bullet, be it its own range check or a target that was
// hit.
void Bullet::OnDisable() { flying_ = false; }

void Bullet::SetContent(int bulletLevel, float bulletDamage) {
    damage = bulletDamage;
    LevelModels::Show(models, bulletLevel);
}

void Bullet::DisableCollider() {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
}

void Bullet::MoveBullet() {
    PlayerStats* stats = PlayerStats::Instance();
    const float startZ = transform().position().z;
    // The range is read once per flight.
    targetZ_ = startZ + (stats ? stats->GetTotalRange() : 0.f);
    recordedZ_ = startZ;
    flying_ = true;
    // No frame has the number -1, so the step below runs even if the bullet already stepped in
    // this frame.
    lastStepFrame_ = -1;
    FlightStep();
}

void Bullet::Update() {
    if (flying_) FlightStep();
}

void Bullet::FlightStep() {
    const engine::TimeState& time = gameObject().engine().time();
    // A bullet enabled before its Update in the same frame would otherwise move twice in that
    // frame.
    if (time.frameCount == lastStepFrame_) return;
    lastStepFrame_ = time.frameCount;
    // With start 0, range 1 and 0.5 per step, the third step still sees 0.5, records 1 and moves
    // to 1.5; the fourth deactivates. A range of zero deactivates on the first step.
    if (!(recordedZ_ < targetZ_)) {
        flying_ = false;
        gameObject().SetActive(false);
        return;
    }
    engine::Transform& t = transform();
    recordedZ_ = t.position().z;
    const GameConfig* config = GameConfig::Instance();
    const float speed = config ? config->BulletSpeed : 0.f;
    t.Translate(t.forward() * (speed * time.deltaTime), engine::Space::Self);
}

void Bullet::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "damage", damage);
    engine::Field(v, "root", root);
    engine::Field(v, "collider", collider);
    engine::Field(v, "models", models);
    engine::Field(v, "trailRenderer", trailRenderer);
}
