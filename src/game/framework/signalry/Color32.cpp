/*
 * Converts between byte and float colours, clamping before rounding; field visits go through the
 * float form and back.
 */
#include "game/framework/signalry/Color32.h"

#include <cmath>

namespace Signalry {
namespace {

uint8_t ToByte(float channel) {
    const float clamped = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
    // Rounds rather than truncates: 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(clamped * 255.f));
}

}  // namespace

Color32 Color32::FromColor(engine::Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

engine::Color Color32::ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

void VisitColor32(engine::FieldVisitor& v, std::string_view name, Color32& value) {
    engine::Color c = value.ToColor();
    engine::Field(v, name, c);
    value = Color32::FromColor(c);
}

}  // namespace Signalry
