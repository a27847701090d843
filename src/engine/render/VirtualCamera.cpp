/*
 * Computes a shot's pose from its targets on each request, and registers the camera with the
 * engine's CameraRegistry while it is enabled.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/loop/Engine.h"
#include "engine/render/CameraRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

CameraPose VirtualCamera::State() const {
    const Transform& own = transform();
    CameraPose pose;
    const Transform* target = follow.Get();
    pose.position = target ? target->position() + followOffset : own.position();
    pose.rotation = own.rotation();
    if (const Transform* aim = lookAt.Get()) {
        // Measured from the offset position: with one target at the origin for both refs and
        // offset (0, 2, -5), it is (0, -2, 5).
        const Vector3 direction = aim->position() - pose.position;
        // The length is squared, so an aim point within 0.00001 units gives no usable direction
        // and the own rotation stays.
        if (direction.sqrMagnitude() > 1e-10f) pose.rotation = Quaternion::LookRotation(direction);
    }
    pose.fieldOfView = fieldOfView;
    return pose;
}

void VirtualCamera::OnEnable() { gameObject().engine().Service<CameraRegistry>().Add(*this); }

void VirtualCamera::OnDisable() {
    // The registry may be gone by now; then there is nothing to leave.
    if (auto* registry = gameObject().engine().FindService<CameraRegistry>()) registry->Remove(*this);
}

void VirtualCamera::Fields(FieldVisitor& v) {
    Field(v, "priority", priority);
    Field(v, "follow", follow);
    Field(v, "lookAt", lookAt);
    Field(v, "followOffset", followOffset);
    Field(v, "fieldOfView", fieldOfView);
}

}  // namespace engine
