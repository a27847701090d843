/*
 * Turns normalised time into eased progress. Evaluate settles both ends first and then picks a
 * formula by enum value, so the helpers for the power and bounce families only see a t strictly
 * between 0 and 1 or values derived from it. The in-out curves other than sine branch at the
 * midpoint and draw each half at half height. Nothing is stored between calls.
 */
#include "tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace tween {
namespace {

constexpr float kPi = engine::Mathf::PI;

// Four parabolas with the same curvature n, each shifted to its own centre and raised so that
// neighbours meet at height 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1; the second dips
// to 0.75 at 1.5/2.75 and is back at 1 by 2/2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Starts from t itself, so n has to be at least 1; a smaller n still returns t.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// Polynomial family: in = t^n, out = 1 - (1 - t)^n, in-out joins the two at 0.5.
float PolyIn(float t, int n) { return Pow(t, n); }
float PolyOut(float t, int n) { return 1.f - Pow(1.f - t, n); }
float PolyInOut(float t, int n) {
    if (t < 0.5f) return 0.5f * Pow(2.f * t, n);
    // 2 - 2t is the remaining time, doubled. For t = 0.75 and n = 2 it is 0.5, which gives 1 - 0.5
    // * 0.25 = 0.875.
    return 1.f - 0.5f * Pow(2.f - 2.f * t, n);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // Exact endpoints for every curve (the expo and elastic formulas miss them by a hair).
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return PolyIn(t, 2);
        // Shares the out-quad branch without reading kDefaultEase, so changing that constant means
        // changing this case too.
        case Ease::Unset:
        case Ease::OutQuad: return PolyOut(t, 2);
        case Ease::InOutQuad: return PolyInOut(t, 2);
        case Ease::InCubic: return PolyIn(t, 3);
        case Ease::OutCubic: return PolyOut(t, 3);
        case Ease::InOutCubic: return PolyInOut(t, 3);
        case Ease::InQuart: return PolyIn(t, 4);
        case Ease::OutQuart: return PolyOut(t, 4);
        case Ease::InOutQuart: return PolyInOut(t, 4);
        case Ease::InQuint: return PolyIn(t, 5);
        case Ease::OutQuint: return PolyOut(t, 5);
        case Ease::InOutQuint: return PolyInOut(t, 5);
        case Ease::InExpo: return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
            return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
            return 0.5f * (std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)) + 1.f);
        case Ease::InElastic: {
            constexpr float c = 2.f * kPi / 3.f;  // period 0.3
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            // The sine is zero at t = 0.075, where the curve first reaches 1; after that it swings
            // around 1 by an amount that halves every 0.1 of t.
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * c) + 1.f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;  // period 0.45 over the doubled time
            if (t < 0.5f) return -0.5f * std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c);
            return 0.5f * std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) + 1.f;
        }
        // Negative while t < s / (s + 1), about 0.63 with the default overshoot. At t = 0.5 it is
        // 0.25 * (1.351 - 1.702), roughly -0.088.
        case Ease::InBack: return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * u * u * ((s2 + 1.f) * u - s2);
            u -= 2.f;
            return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
        }
        // Reversing both time and value turns the out curve into the in curve, so the small
        // bounces come first.
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * t));
            return 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    // Reached only when ease holds a number outside the enum, such as one cast from an int.
    return PolyOut(t, 2);
}

}  // namespace tween
