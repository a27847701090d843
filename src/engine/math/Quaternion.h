#pragma once
// Unit quaternion rotation. Conventions (left-handed, y up, z forward):
// - q * v rotates v; (a * b) * v == a * (b * v), so a * b applies b first.
// - A positive angle about an axis turns the way the left-hand rule says: +90 about x
//   takes forward to down, +90 about y takes forward to right, +90 about z takes right
//   to up.
// - Euler(x, y, z), in degrees, rotates about z first, then about x, then about y (all
//   about the fixed world axes): Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right)
//   * AngleAxis(z, forward). eulerAngles() inverts it, with x in [0, 90] or [270, 360)
//   and every angle in [0, 360); at x = +-90 (gimbal lock) it reports z = 0.
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed quaternions are the identity

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 eulerAngles() const;

    // Degrees about axis (need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation that maps forward (+z) onto forward and keeps up as close to up as
    // possible. Identity for a zero forward; when up is parallel to forward the shortest
    // turn from +z is used.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking the direction of from onto the direction of to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Conjugate over squared norm, so it also inverts a quaternion that drifted off unit.
    static Quaternion Inverse(Quaternion q);
    // Angle in degrees of the rotation between a and b, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta; negative values turn away.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Identity for a (nearly) zero quaternion.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v' = v + 2w(u x v) + 2u x (u x v), u the vector part; assumes q is unit length.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Approximate, as rotations drift: true when the dot product exceeds 1 - 1e-6. The test is
// signed, so q and -q (the same rotation) compare unequal.
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
