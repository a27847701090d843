/*
 * Three-float value type with componentwise arithmetic, plus the directional helpers that need a
 * third axis, such as Cross and SignedAngle. The longer operations are declared in the struct and
 * defined after the free operators, because their bodies use those operators on whole vectors.
 * Projection, clamping and angles all reduce to Dot and squared lengths, with small thresholds
 * guarding the divisions. SmoothDamp is the one helper that keeps state between calls, in the
 * velocity the caller passes by reference.
 */
#pragma once
// 3D vector in single precision. World space is left-handed: x right, y up, z forward.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Unlike the Vector2 constructor this one is not explicit, so a braced pair of floats converts
    // to a vector with z = 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit both ways so mixed Vector2/Vector3 arithmetic does not compile by accident.
    explicit constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    explicit constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // 0 -> x, 1 -> y, 2 -> z; any other index is a caller bug and reads z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    // The same index mapping as the writable overload, returning a copy of the component.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero for vectors shorter than 1e-5.
    Vector3 normalized() const {
        // A NaN length also fails the comparison below, so such a vector normalizes to zero
        // instead of spreading the NaN.
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual component formula; in this left-handed space Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    // The start point plus a fraction of the difference, so t below 0 or above 1 extrapolates
    // along the same line; Lerp clamps t first.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle() signed positive when turning from towards to is a positive rotation about
    // axis, in the same sense as Quaternion::AngleAxis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Zero when onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // planeNormal need not have unit length, because Project divides by its squared length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal);
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Vector form of Mathf::SmoothDamp (the magnitude of the change is capped at
    // maxSpeed * smoothTime); the overshoot test uses the dot product.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // No speed cap; the fifth argument is the time step.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        // With an infinite maxSpeed the squared limit is infinite too, so the capping test is
        // never true and the change keeps its full length.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator+(Vector3 a) { return a; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Exact comparison with no tolerance: results that differ by rounding are unequal, and a vector
// holding a NaN is unequal even to itself.
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqr = d.sqrMagnitude();
    // The step is compared with the remaining distance as squares, so arrival needs no root.
    // Coincident points return here as well, before a division by zero length.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    // The unit direction times the step. A negative step gets this far at any non-zero distance
    // and leads away from target.
    return current + d / Mathf::Sqrt(sqr) * maxDistanceDelta;
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    // The limited vector is rebuilt from its direction, so one shorter than the cut-off in
    // normalized() becomes zero if it is still over maxLength.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    // One root of the product of squares gives the product of the lengths: for lengths 2 and 3 it
    // is the root of 4 * 9, which is 6.
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // The limit applies to the product of both lengths, so two vectors of length 1e-8 give 1e-16
    // and count as zero.
    if (denom < 1e-15f) return 0.0f;
    // The clamp absorbs rounding that would take the cosine outside [-1, 1] and make the arc
    // cosine NaN.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // axis contributes just the sign; the size is the full angle between the vectors, not an angle
    // measured in the plane across axis. From right to forward about up, the cross product is (0,
    // -1, 0), so the result is -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length makes the length of onNormal irrelevant: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

// Removes the part of v along the normal. A zero planeNormal projects to zero, so v comes back
// unchanged.
inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // normal must have unit length; one of length 2 would make the added term four times too
    // large.
    return normal * (-2.0f * Dot(normal, direction)) + direction;
}

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative, and the speed cap below
    // uses the raised value too.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqr = change.sqrMagnitude();
    // With maxSpeed 10 and smoothTime 1, a gap of 100 is shortened to 10 in the same direction.
    if (sqr > maxChange * maxChange) change = change / Mathf::Sqrt(sqr) * maxChange;
    target = current - change;
    // Needs the incoming velocity, so it has to be computed before the next line overwrites it.
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 result = target + (change + temp) * e;
    // Compares the way to the real target with the way from it to the result; the same direction
    // means the step went past.
    if (Dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = zero();  // (result - originalTarget) / dt, without a NaN at dt == 0
    }
    return result;
}

}  // namespace engine
