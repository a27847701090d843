#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Degrees into [0, 360); the final check catches -tiny + 360 rounding up to 360.
float Wrap360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) a += 360.0;
    float f = static_cast<float>(a);
    return f >= 360.0f ? 0.0f : f;
}

// Rotation matrix with columns c0, c1, c2 (the images of x, y, z) to a quaternion.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Branch on the largest diagonal term so the square root never sees a small number.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Expanded form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz,
            sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // For R = Ry * Rx * Rz: m12 = -sin x, (m10, m11) = cos x * (sin z, cos z),
    // (m02, m22) = cos x * (sin y, cos y). Worked in double so angles next to the
    // gimbal lock still come back accurately.
    double n = static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
               static_cast<double>(w) * w;
    if (n <= 0.0) return Vector3::zero();
    double s = 2.0 / n;
    double qx = x, qy = y, qz = z, qw = w;
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ax = std::atan2(-m12, cosX);
    double ay, az;
    if (cosX > 1e-7) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Only y +- z is defined; put it all in y.
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    return {Wrap360(ax * toDeg), Wrap360(ay * toDeg), Wrap360(az * toDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.magnitude();
    if (len < 1e-15f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    float rLen = r.magnitude();
    if (rLen < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r = r / rLen;
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(a, Vector3::up());
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::right());
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return {-q.x, -q.y, -q.z, q.w};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is tiny, linear blend is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(Mathf::Min(d, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-15f) return identity();
    return {x / n, y / n, z / n, w / n};
}

}  // namespace engine
