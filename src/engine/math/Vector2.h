/*
 * Two-float value type whose arithmetic works component by component and whose geometry rests on
 * Dot and the squared length. The length functions build on one another: sqrMagnitude feeds
 * magnitude, which feeds normalized and Distance. The static helpers take their vectors by value
 * and return a new one; SmoothDamp also reads and rewrites the caller's velocity, which carries
 * its state from one call to the next.
 */
#pragma once
// 2D vector in single precision (screen and interface space, planar maths).
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // 0 -> x, 1 -> y; any other index is a caller bug and reads y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    // The same index mapping as the writable overload, returning a copy of the component.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero for vectors shorter than 1e-5.
    Vector2 normalized() const {
        // (3, 4) has m = 5 and becomes (0.6, 0.8). The threshold keeps tiny lengths out of the
        // division, and a NaN length fails the comparison too, so it also yields zero.
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // s is a copy, so v /= v.x divides both components by the original x. A zero s is not
    // intercepted.
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    // t is not limited: from 2 to 6, t = 0.25 gives 3 and t = 1.5 runs past the end to 8, where
    // Lerp stops at 6.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d(target.x - current.x, target.y - current.y);
        float sqr = d.sqrMagnitude();
        // Landing exactly on target avoids stepping past it, and the zero test keeps the division
        // below from being 0 / 0. A negative step never counts as arrival, so it moves away from
        // target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = Mathf::Sqrt(sqr);
        // From (0, 0) to (3, 4) with a step of 1, dist is 5 and the result is (0.6, 0.8).
        return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // Comparing squares spares a root for vectors already short enough. (3, 4) limited to 2
        // passes 25 > 4 and becomes (1.2, 1.6).
        if (v.sqrMagnitude() > maxLength * maxLength) {
            Vector2 n = v.normalized();
            return {n.x * maxLength, n.y * maxLength};
        }
        return v;
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just beyond 1 for parallel vectors, where an arc cosine has
        // no real result, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from (x right, y up).
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // normal must have unit length, since f is not divided by its square. Direction (1, -1) on
    // normal (0, 1) gives f = 2 and the result (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // A quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Vector form of Mathf::SmoothDamp; the overshoot test uses the dot product.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator+(Vector2 a) { return a; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

// One step of a damped spring; pass the same velocity variable on each call. From (0, 0) at rest
// to (10, 0) with smoothTime 0.5 and deltaTime 0.25, x is 1, e about 0.368, the result about
// (2.63, 0) and the new velocity about (14.7, 0).
inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    Vector2 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqr = change.sqrMagnitude();
    if (sqr > maxChange * maxChange) change = change / Mathf::Sqrt(sqr) * maxChange;
    // After a capped change the spring pulls towards this nearer point, so originalTarget is kept
    // for the overshoot test.
    target = current - change;
    Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector2 result = target + (change + temp) * e;
    // A positive dot product means the result lies beyond the real target as seen from current.
    if (Dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = zero();
    }
    return result;
}

}  // namespace engine
