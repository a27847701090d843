/*
 * Holds a colour as four floats and gives it channel-by-channel arithmetic, blending and
 * conversion to and from hex text. Operators and blends treat alpha like the other channels, so
 * adding two opaque colours gives alpha 2 and subtracting them gives alpha 0. The compound
 * operators change the colour in place, while the free ones build a new value from copies.
 */
#pragma once
// Linear RGBA colour, each channel nominally in [0, 1] (not clamped by the arithmetic).
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Starts at 1, so a default Color equals black(), not clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // Its colour channels are black, so blending white halfway to it gives 0.5 in all four
    // channels: it darkens as well as fades.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case. On failure returns
    // false and leaves out untouched.
    [[nodiscard]] static bool TryParseHtml(std::string_view text, Color& out);
    // "RRGGBB", upper case, channels clamped to [0, 1] and rounded to the nearest byte.
    std::string ToHtml() const;
    // "RRGGBBAA".
    std::string ToHtmlRGBA() const;

    constexpr Color& operator+=(Color o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(Color o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    // Multiplies channel by channel, as a tint: white leaves the colour unchanged, clear() zeroes
    // it.
    constexpr Color& operator*=(Color o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
};

// Scalar products scale alpha too.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
// s must not be zero: the channels would become infinite or NaN.
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Exact comparison without tolerance, so rounding can make computed colours differ, and a NaN
// channel makes a colour unequal to itself.
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace engine
