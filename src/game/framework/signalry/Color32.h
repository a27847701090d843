#pragma once
// Color32: an RGBA colour of four bytes (0..255 per channel), the compact sister of the
// engine's float Color. In data it is written like a Color ("#RRGGBBAA" or floats in
// [0, 1]); every byte converts to a float and back exactly.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/FieldVisitor.h"

namespace Signalry {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Channels clamped to [0, 1] and rounded to the nearest byte.
    static Color32 FromColor(engine::Color c);
    engine::Color ToColor() const;

    friend constexpr bool operator==(Color32, Color32) = default;
};

// Visits a Color32 as the engine's Color.
void VisitColor32(engine::FieldVisitor& v, std::string_view name, Color32& value);

}  // namespace Signalry
