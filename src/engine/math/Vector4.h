/*
 * Four-float value type that treats w like the other three components throughout: it counts in
 * lengths, dot products, projection and interpolation. Nothing here divides by w, so code that
 * uses these as homogeneous points must do that itself. Conversions to and from the smaller
 * vectors are explicit; widening fills the new components with 0 unless a w is given, and
 * narrowing drops the extra ones.
 */
#pragma once
// 4D vector in single precision (shader parameters, homogeneous points).
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w becomes 0, so a homogeneous position has to use the four-float form with w = 1.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    explicit constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w as it is: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // 0..3 -> x, y, z, w; any other index is a caller bug and reads w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // The same index mapping as the writable overload, returning a copy of the component.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        // The length includes w, so all four components are scaled together. Vectors no longer
        // than 1e-5, or with a NaN length, give zero.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // Clamping t keeps the result between a and b; LerpUnclamped continues past either end.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        float sqr = d.sqrMagnitude();
        // Covers both arrival within this step and coincident points, whose zero length must not
        // reach the division below. A negative step fails the second test and moves away from
        // target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // Step over distance, shared by all components: an offset of (0, 0, 3, 4) with a step of 2
        // gives k = 0.4 and a move of (0, 0, 1.2, 1.6).
        float k = maxDistanceDelta / Mathf::Sqrt(sqr);
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k, current.w + d.w * k};
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Project(Vector4 v, Vector4 onNormal) {
        float sqr = onNormal.sqrMagnitude();
        // A near-zero onNormal has no usable direction, so the projection is zero instead of a
        // huge or NaN quotient.
        if (sqr < 1e-15f) return zero();
        // onNormal need not have unit length: (2, 2, 0, 0) onto (0, 4, 0, 0) gives k = 8 / 16 =
        // 0.5 and the result (0, 2, 0, 0).
        float k = Dot(v, onNormal) / sqr;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k, onNormal.w * k};
    }
    // Chosen for each component separately, so the result may equal neither input: (1, 5, 0, 0)
    // and (3, 2, 0, 0) give (1, 2, 0, 0).
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator+(Vector4 a) { return a; }
constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Exact comparison without tolerance; a NaN in any component makes the vectors unequal.
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace engine
