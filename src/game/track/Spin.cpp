/*
 * Adds up an angle each frame and applies it to the rotation saved in Awake, so rounding never
 * builds up in the pose.
 */
#include "game/track/Spin.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void Spin::Awake() { pose_ = transform().localRotation(); }

void Spin::Update() {
    // The wrap keeps the float small: 350 plus 20 degrees becomes 10.
    angle_ = std::fmod(angle_ + degreesPerSecond * gameObject().engine().time().deltaTime, 360.f);
    transform().SetLocalRotation(engine::Quaternion::AngleAxis(angle_, engine::Vector3::up()) * pose_);
}

void Spin::Fields(engine::FieldVisitor& v) { engine::Field(v, "degreesPerSecond", degreesPerSecond); }
