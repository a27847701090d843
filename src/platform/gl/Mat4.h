#pragma once
// Mat4: a 4x4 float matrix in column-major order, as GL uniforms and instance attributes
// take it. Only what drawing needs: products, poses, the camera's view and projection.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform::gl {

struct Mat4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static Mat4 Identity();
    // Scale, then rotate, then translate.
    static Mat4 TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    // World to view: the view looks along +z with +y up and +x right (left-handed, like the
    // world), so clip space needs no mirroring.
    static Mat4 View(engine::Vector3 position, engine::Quaternion rotation);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Pixels (origin bottom-left) to clip space.
    static Mat4 Ortho(float width, float height);

    engine::Vector3 TransformPoint(engine::Vector3 p) const;
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace platform::gl
