#pragma once
// Scalar helpers in single precision. Angles are in degrees unless a name says radians
// (Sin/Cos/Tan and the inverse functions work in radians, like <cmath>).
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero, so Sign never zeroes a product.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Written out rather
    // than relying on the current floating-point rounding mode.
    static float Round(float f) {
        float lower = std::floor(f);
        float diff = f - lower;  // exact for every float that is not already an integer
        if (diff > 0.5f) return lower + 1.0f;
        if (diff < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static int RoundToInt(float f) { return ToInt(Round(f)); }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b as a clamped fraction; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Steps current towards target by at most maxDelta; a negative maxDelta moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // t wrapped into [0, length]; works for negative t (Repeat(-1, 3) == 2).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Bounces t between 0 and length: 0, 1, ..., length, ..., 0.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Relative tolerance of 1e-6, with a tiny absolute floor so values near zero compare.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Critically damped spring towards target that never overshoots. currentVelocity is
    // state the caller keeps between calls (units per second); smoothTime is roughly the
    // time to reach the target, in seconds; maxSpeed caps the speed (units per second).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * e;
        float result = target + (change + temp) * e;
        if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
            // Overshot (or already there): stop on the target. The velocity this implies,
            // (result - target) / dt, is zero; written as 0 so dt == 0 gives no NaN.
            result = originalTarget;
            currentVelocity = 0.0f;
        }
        return result;
    }
    // Same, with no speed cap. The fifth argument is the time step, not a speed.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    // Angles in degrees; the target is first brought within 180 degrees of current, so the
    // result may lie outside [0, 360).
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float deltaTime) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

private:
    // Saturating float -> int (NaN -> 0), so out-of-range input is not undefined behaviour.
    static int ToInt(float f) {
        if (!(f == f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

}  // namespace engine
