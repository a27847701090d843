#pragma once
// WalkCycle: a walker's legs and arms swing as its object moves across the track, and its
// body turns part of the way towards where it walks; standing still, the limbs settle and
// the body faces the camera again. Looks only: it reads how far the object moved between
// frames and poses the parts it is given (each a pivot at a hip or shoulder, the limb
// hanging below it). Nothing else reads the pose.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class WalkCycle final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> body;  // turned towards the walk
    engine::Ref<engine::SceneObject> leftLeg;
    engine::Ref<engine::SceneObject> rightLeg;
    engine::Ref<engine::SceneObject> leftArm;
    engine::Ref<engine::SceneObject> rightArm;
    float strideLength = 1.6f;  // world units walked per whole cycle (two steps)
    float legSwing = 32.f;      // degrees either way at full stride
    float armSwing = 24.f;
    float turnAngle = 55.f;     // how far the body turns towards the walk, in degrees
    float turnSpeed = 360.f;    // degrees per second

    // The phase of the cycle in whole turns, and the swing's share of full (0 standing).
    float phase() const { return phase_; }
    float stride() const { return stride_; }
    float yaw() const { return yaw_; }

    void OnEnable() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Pose();

    bool havePosition_ = false;
    float lastX_ = 0.f;
    float phase_ = 0.f;
    float stride_ = 0.f;
    float yaw_ = 0.f;
};
