/*
 * Builds the matrices that carry a vertex from object to world to view to clip space, and
 * multiplies them. Vectors are columns, so in a product the right-hand matrix acts first, as in
 * projection * view.
 */
#include "platform/gl/Mat4.h"

#include <cmath>

namespace platform::gl {

using engine::Quaternion;
using engine::Vector3;

Mat4 Mat4::Identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.f;
    return r;
}

// Each of the first three columns is a rotated axis times its scale, so a column's squared length
// is that axis's squared scale, which the mesh shader relies on.
Mat4 Mat4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3::right() * scale.x;
    const Vector3 y = rotation * Vector3::up() * scale.y;
    const Vector3 z = rotation * Vector3::forward() * scale.z;
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0.f, y.x, y.y, y.z, 0.f, z.x, z.y, z.z, 0.f, position.x, position.y, position.z, 1.f};
    return r;
}

Mat4 Mat4::View(Vector3 position, Quaternion rotation) {
    const Vector3 x = rotation * Vector3::right();
    const Vector3 y = rotation * Vector3::up();
    const Vector3 z = rotation * Vector3::forward();
    Mat4 r;
    // Rows are the camera's axes: the transpose of its rotation, then the moved origin.
    r.m = {x.x, y.x, z.x, 0.f, x.y, y.y, z.y, 0.f, x.z, y.z, z.z, 0.f,
           -Vector3::Dot(x, position), -Vector3::Dot(y, position), -Vector3::Dot(z, position), 1.f};
    return r;
}

// After division by w, depth runs from -1 at the near plane to 1 at the far plane. The planes must
// differ and the aspect must not be zero, or a division by zero follows.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.f / std::tan(fovYDegrees * 0.5f * 3.14159265f / 180.f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.m[11] = 1.f;  // w = view z: forward is positive depth
    r.m[14] = -2.f * farPlane * nearPlane / (farPlane - nearPlane);
    return r;
}

// For width 800, x = 0 maps to -1, 400 to 0 and 800 to 1.
Mat4 Mat4::Ortho(float width, float height) {
    Mat4 r = Identity();
    r.m[0] = 2.f / width;
    r.m[5] = 2.f / height;
    r.m[10] = -1.f;
    r.m[12] = -1.f;
    r.m[13] = -1.f;
    return r;
}

// Leaves out the bottom row and any division by w, so it suits poses and views but not a
// perspective matrix.
Vector3 Mat4::TransformPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.f;
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

}  // namespace platform::gl
