/*
 * Computes a shot's pose on demand from the current Transforms, storing nothing between calls.
 * Position comes first, then the rotation that depends on it, then the width fit, which needs
 * both. Enabling and disabling only join and leave the CameraRegistry, from which the live shot is
 * picked.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

CameraPose VirtualCamera::State(float aspect) const {
    const Transform& own = transform();
    CameraPose pose;
    const Transform* target = follow.Get();
    pose.position = target ? target->position() + followOffset : own.position();
    pose.rotation = own.rotation();
    if (const Transform* aim = lookAt.Get()) {
        const Vector3 direction = aim->position() - pose.position;
        // A target within about 0.00001 units of the camera gives no usable direction, so the
        // object's own rotation stays.
        if (direction.sqrMagnitude() > 1e-10f) pose.rotation = Quaternion::LookRotation(direction);
    }
    pose.fieldOfView = fieldOfView;
    if (target && fitWidth > 0.f && aspect > 0.f) {
        // The half width seen at depth d is d * tan(fov / 2) * aspect; scaling the offset
        // scales the target's depth alike, so one factor brings the width into view.
        const float depth = Vector3::Dot(target->position() - pose.position, pose.rotation * Vector3::forward());
        const float halfSeen = depth * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * aspect;
        // At 90 degrees, aspect 0.5 and depth 10, halfSeen is 5; a fitWidth of 16 needs 8, so the
        // offset grows 1.6 times. The depth test skips targets level with or behind the camera.
        if (depth > 1e-4f && halfSeen < fitWidth * 0.5f)
            pose.position = target->position() + followOffset * (fitWidth * 0.5f / halfSeen);
    }
    return pose;
}

void VirtualCamera::OnEnable() { gameObject().engine().Service<CameraRegistry>().Add(*this); }

void VirtualCamera::OnDisable() {
    if (auto* registry = gameObject().engine().FindService<CameraRegistry>()) registry->Remove(*this);
}

void VirtualCamera::Fields(FieldVisitor& v) {
    Field(v, "priority", priority);
    Field(v, "follow", follow);
    Field(v, "lookAt", lookAt);
    Field(v, "followOffset", followOffset);
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "fitWidth", fitWidth);
}

}  // namespace engine
