/*
 * Converts points between world, viewport and screen space, and ties the camera to its engine's
 * CameraRegistry. The two viewport methods hold the projection maths; the screen versions only
 * scale by the pixel size, and ScreenPointToRay builds on those. Projection reads the transform,
 * field of view and aspect on each call, so changes to them show at once. Enabling joins the
 * registry and disabling leaves it, which is where main() looks.
 */
#include "engine/render/Camera.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CameraRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

float Camera::aspect() const {
    // Zero, as set by ResetAspect, or a negative ratio falls through to the screen's.
    if (aspectOverride_ > 0.f) return aspectOverride_;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // The inverse rotation brings the offset into camera space, where z is the depth along
    // forward.
    const Vector3 p = Quaternion::Inverse(t.rotation()) * (world - t.position());
    // A point in the camera's plane has no projection; keep the sign and avoid a zero divide.
    float z = p.z;
    if (Mathf::Abs(z) < 1e-7f) z = z < 0.f ? -1e-7f : 1e-7f;
    const float tanHalf = Mathf::Tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float ndcX = p.x / (z * tanHalf * aspect());
    const float ndcY = p.y / (z * tanHalf);
    // Maps -1..1 to 0..1 and returns the true depth, not the adjusted divisor. With a 60 degree
    // field of view tanHalf is about 0.577, so a point 5.77 up at depth 10 gives ndcY 1 and
    // viewport y 1, the top edge.
    return Vector3((ndcX + 1.f) * 0.5f, (ndcY + 1.f) * 0.5f, p.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float tanHalf = Mathf::Tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float z = viewport.z;
    // Undoes WorldToViewportPoint step by step; at depth 0 every x and y gives the camera's own
    // position.
    const Vector3 p((viewport.x * 2.f - 1.f) * z * tanHalf * aspect(), (viewport.y * 2.f - 1.f) * z * tanHalf, z);
    const Transform& t = transform();
    return t.position() + t.rotation() * p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                        screen.y / static_cast<float>(pixelHeight()), screen.z));
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
    // The ray starts on the near plane, not at the camera; a nonzero near distance is needed for
    // the subtraction below to give a direction.
    const Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane_));
    const Vector3 origin = transform().position();
    return CameraRay{nearPoint, (nearPoint - origin).normalized()};
}

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    const CameraRegistry* registry = engine->FindService<CameraRegistry>();
    return registry ? registry->main() : nullptr;
}

void Camera::OnEnable() { gameObject().engine().Service<CameraRegistry>().Add(*this); }

void Camera::OnDisable() {
    if (auto* registry = gameObject().engine().FindService<CameraRegistry>()) registry->Remove(*this);
}

void Camera::Fields(FieldVisitor& v) {
    Field(v, "fieldOfView", fieldOfView_);
    Field(v, "nearClipPlane", nearClipPlane_);
    Field(v, "farClipPlane", farClipPlane_);
    Field(v, "backgroundColor", backgroundColor_);
    Field(v, "depth", depth_);
}

}  // namespace engine
