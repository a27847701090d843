#pragma once
// Camera: a perspective view from its object's Transform, looking along its forward (+z).
// Screen points are pixels of the whole screen (Screen::width x height), origin at the
// bottom-left, with z the depth along the camera's forward in world units. The aspect
// ratio follows the screen unless set; a set ratio changes the projection, not the
// pixel rectangle. The field of view is vertical, in degrees.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A ray from a screen point, for picking objects.
struct CameraRay {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera final : public Component {
public:
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Draw order between cameras: higher draws later.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    // Width over height.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.f; }

    int pixelWidth() const;
    int pixelHeight() const;

    // x, y in pixels and z the depth in front of the camera. Points behind the camera
    // (z < 0) come out mirrored, as a projection does.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at pixel (x, y) and depth z; the inverse of WorldToScreenPoint.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport space: (0, 0) bottom-left to (1, 1) top-right, z the depth.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    CameraRay ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera tagged "MainCamera" of the current engine, else the first
    // enabled camera (in the order they were enabled); null when there is none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    float fieldOfView_ = 60.f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.f};
    float depth_ = 0.f;
    float aspectOverride_ = 0.f;  // 0: follow the screen
};

}  // namespace engine
