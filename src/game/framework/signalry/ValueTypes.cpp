/*
 * Builds the display text of the values the Signalry families hold. Vectors, quaternions and
 * colours share one tuple builder, which writes each component the way a lone float is written.
 * Narrow integers arrive here through the header's forwards to the 64-bit overloads, and weak
 * scene references through the object overload, so a reference whose target is gone reads "null".
 */
#include "game/framework/signalry/ValueTypes.h"

#include "engine/math/NumberText.h"

namespace Signalry {
namespace {

template <class N>
std::string Shortest(N value) {
    return engine::NumberText::Shortest(value);
}

// The separator goes in front of each part except the first, so parts a, b, c give "(a, b, c)"
// with no trailing comma.
std::string Tuple(std::initializer_list<float> parts) {
    std::string out = "(";
    bool first = true;
    for (float p : parts) {
        if (!first) out += ", ";
        out += Shortest(p);
        first = false;
    }
    return out + ")";
}

}  // namespace

std::string ValueText(bool value) { return value ? "true" : "false"; }
std::string ValueText(int64_t value) { return std::to_string(value); }
std::string ValueText(uint64_t value) { return std::to_string(value); }
std::string ValueText(float value) { return Shortest(value); }
std::string ValueText(double value) { return Shortest(value); }

std::string ValueText(char16_t value) {
    // UTF-8 of one UTF-16 unit; a lone surrogate has no text of its own and shows as U+FFFD.
    uint32_t c = value >= 0xD800 && value <= 0xDFFF ? 0xFFFDu : value;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough for any single 16-bit unit. For example 0x20AC gives 0xE2, 0x82,
        // 0xAC: the top 4 bits, the middle 6 and the low 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string ValueText(const std::string& value) { return value; }
std::string ValueText(engine::Vector2 value) { return Tuple({value.x, value.y}); }
std::string ValueText(engine::Vector3 value) { return Tuple({value.x, value.y, value.z}); }
std::string ValueText(engine::Vector4 value) { return Tuple({value.x, value.y, value.z, value.w}); }
std::string ValueText(engine::Quaternion value) { return Tuple({value.x, value.y, value.z, value.w}); }
std::string ValueText(engine::Color value) { return "RGBA" + Tuple({value.r, value.g, value.b, value.a}); }

// Spelled out here because Tuple takes floats; the layout matches that of engine::Color.
std::string ValueText(Color32 value) {
    return "RGBA(" + std::to_string(value.r) + ", " + std::to_string(value.g) + ", " + std::to_string(value.b) +
           ", " + std::to_string(value.a) + ")";
}

std::string ValueText(const AnimationCurve& value) {
    return "AnimationCurve(" + std::to_string(value.length()) + " keys)";
}

std::string ValueText(const engine::AudioClip* value) { return value ? value->name() : "null"; }

std::string ValueText(const SceneInfo& value) { return value._sceneName; }

std::string ValueText(const engine::Object* value) { return value ? value->name() : "null"; }

}  // namespace Signalry
