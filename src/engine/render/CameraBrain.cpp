/*
 * Turns the registry's choice of live shot into the pose of the real camera. Each evaluation
 * compares that shot with active_, starts, advances or ends a blend, and writes the result to this
 * object's Transform and Camera. CurrentView reads the pose back from those two places, which is
 * how a new blend can begin from the view on screen.
 */
#include "engine/render/CameraBrain.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float CameraBrain::blendProgress() const {
    // Also keeps the division below from seeing a zero blendTime, which can be set during a blend.
    if (!blending_ || blendTime <= 0.f) return 1.f;
    return Mathf::Clamp01(blendElapsed_ / blendTime);
}

CameraPose CameraBrain::CurrentView() const {
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    const Camera* camera = GetComponent<Camera>();
    pose.fieldOfView = camera ? camera->fieldOfView() : 60.f;
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose.fieldOfView);
}

void CameraBrain::Evaluate(float dt) {
    const CameraRegistry* registry = gameObject().engine().FindService<CameraRegistry>();
    VirtualCamera* live = registry ? registry->liveVirtualCamera() : nullptr;
    VirtualCamera* previous = active_.Get();
    if (live != previous) {
        // With no previous shot there is nothing to blend from, so the view cuts.
        const bool canBlend = previous && live && blendStyle != CameraBlendStyle::Cut && blendTime > 0.f;
        if (canBlend) {
            // Mid-blend the view is a mix of two shots: freeze it and blend from there.
            from_ = blending_ ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            // Must be taken before Apply overwrites the Transform; it also stands in if from_ goes
            // away during the blend.
            fromPose_ = CurrentView();
        }
        blending_ = canBlend;
        // The step that switches adds no dt, so a blend's first frame still shows the old view.
        blendElapsed_ = 0.f;
        active_ = live;
    } else if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendTime) blending_ = false;
    }
    // active_ is null by now, so the next shot to go live cuts in.
    if (!live) return;  // nothing drives the camera: it stays where it is

    const Camera* camera = GetComponent<Camera>();
    // An aspect of 0 switches off the fitWidth step in VirtualCamera::State.
    const float aspect = camera ? camera->aspect() : 0.f;
    CameraPose target = live->State(aspect);
    if (blending_) {
        const CameraPose from = from_ ? from_->State(aspect) : fromPose_;
        float t = blendProgress();
        // Slow at both ends: t = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
        if (blendStyle == CameraBlendStyle::EaseInOut) t = t * t * (3.f - 2.f * t);
        target.position = Vector3::LerpUnclamped(from.position, target.position, t);
        target.rotation = Quaternion::Slerp(from.rotation, target.rotation, t);
        target.fieldOfView = Mathf::LerpUnclamped(from.fieldOfView, target.fieldOfView, t);
    }
    Apply(target);
}

void CameraBrain::LateUpdate() {
    const TimeState& clock = gameObject().engine().time();
    Evaluate(ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
}

void CameraBrain::Fields(FieldVisitor& v) {
    Field(v, "blendStyle", blendStyle);
    Field(v, "blendTime", blendTime);
    Field(v, "ignoreTimeScale", ignoreTimeScale);
}

}  // namespace engine
