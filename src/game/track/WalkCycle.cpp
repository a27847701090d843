#include "game/track/WalkCycle.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

// Below this speed (units per second) a walker counts as standing; the swing fades in and
// out over about a tenth of a second.
constexpr float kStandingSpeed = 0.2f;
constexpr float kSwingFade = 10.f;

void Turn(const engine::Ref<engine::SceneObject>& part, float xDegrees, float yDegrees) {
    if (engine::SceneObject* o = part.Get()) o->transform().SetLocalRotation(engine::Quaternion::Euler(xDegrees, yDegrees, 0.f));
}

float Toward(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace

void WalkCycle::OnEnable() { havePosition_ = false; }

void WalkCycle::LateUpdate() {
    const float dt = gameObject().engine().time().deltaTime;
    const float x = transform().position().x;
    const float moved = havePosition_ ? x - lastX_ : 0.f;
    lastX_ = x;
    havePosition_ = true;
    if (!(dt > 0.f)) return;  // paused: the pose holds

    const bool walking = std::fabs(moved) > kStandingSpeed * dt;
    if (strideLength > 0.f) phase_ = std::fmod(phase_ + std::fabs(moved) / strideLength, 1.f);
    stride_ = Toward(stride_, walking ? 1.f : 0.f, kSwingFade * dt);
    // The model faces the camera (-z); turning by -90 about y would face +x.
    const float target = walking ? (moved > 0.f ? -turnAngle : turnAngle) : 0.f;
    yaw_ = Toward(yaw_, target, turnSpeed * dt);
    Pose();
}

void WalkCycle::Pose() {
    const float swing = std::sin(phase_ * 2.f * engine::Mathf::PI) * stride_;
    Turn(body, 0.f, yaw_);
    Turn(leftLeg, legSwing * swing, 0.f);
    Turn(rightLeg, -legSwing * swing, 0.f);
    // Arms swing against the leg on their side.
    Turn(leftArm, -armSwing * swing, 0.f);
    Turn(rightArm, armSwing * swing, 0.f);
}

void WalkCycle::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "body", body);
    engine::Field(v, "leftLeg", leftLeg);
    engine::Field(v, "rightLeg", rightLeg);
    engine::Field(v, "leftArm", leftArm);
    engine::Field(v, "rightArm", rightArm);
    engine::Field(v, "strideLength", strideLength);
    engine::Field(v, "legSwing", legSwing);
    engine::Field(v, "armSwing", armSwing);
    engine::Field(v, "turnAngle", turnAngle);
    engine::Field(v, "turnSpeed", turnSpeed);
}
