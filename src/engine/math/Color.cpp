/*
 * Converts colours to and from hex text, two digits per channel, with 255 standing for 1.0.
 */
#include "engine/math/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result within 0 to 255, so two digits suffice; 0.5 gives 127.5, which
// rounds to the even 128.
int ToByte(float channel) { return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f); }

void AppendHex(std::string& s, int byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    s.push_back(digits[(byte >> 4) & 0xF]);
    s.push_back(digits[byte & 0xF]);
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1 because the seven-character form has no fourth pair to set it.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        int hi = HexDigit(text[1 + 2 * i]);
        int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // In "#FF8000" the second pair gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::string Color::ToHtml() const {
    std::string s;
    s.reserve(6);
    AppendHex(s, ToByte(r));
    AppendHex(s, ToByte(g));
    AppendHex(s, ToByte(b));
    return s;
}

std::string Color::ToHtmlRGBA() const {
    std::string s = ToHtml();
    AppendHex(s, ToByte(a));
    return s;
}

}  // namespace engine
