/*
 * Turns a font file into one 512 by 512 coverage texture and answers glyph queries from it. Load
 * packs two character ranges, then paints a white corner and a soft dot into rows the packer never
 * sees. Glyph and Advance both go through Find, so measuring and drawing agree on which glyph
 * stands for a code point. Load has to succeed before the metrics and glyph tables mean anything.
 */
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace platform::gl {
namespace {
// Rows at the bottom of the atlas kept out of the glyph packing: the white corner and
// the soft dot particles are drawn with.
constexpr int kWhiteRows = 4;
// The dot is 32 texels across and the two extra rows leave an empty one above and below it, so
// filtering does not pull in its neighbours. Glyphs get the remaining 512 - 34 = 478 rows.
constexpr int kDot = 32;
constexpr int kReservedRows = kDot + 2;
}  // namespace

// Works on a local pixel buffer and moves it into pixels_ as the last step, so loaded() turns true
// only after a complete bake. A missing file and an empty one give the same error.
bool FontAtlas::Load(const std::string& ttfPath, std::string& error) {
    std::ifstream file(ttfPath, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (ttf.empty()) {
        error = "cannot read the font " + ttfPath;
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a font: " + ttfPath;
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;

    std::vector<std::uint8_t> pixels(kSize * kSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kSize, kSize - kReservedRows, kSize, 1, nullptr)) {
        error = "cannot bake the font";
        return false;
    }
    stbtt_packedchar ascii[95], latin1[96];
    // Zeroed so that the explicit code point list stays null and stb_truetype uses first code
    // point plus count. The ranges cover 32 to 126 and 160 to 255; Find and the table sizes must
    // change with them.
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakedPixelHeight;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 95;
    ranges[0].chardata_for_range = ascii;
    ranges[1].font_size = kBakedPixelHeight;
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = 96;
    ranges[1].chardata_for_range = latin1;
    const int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2);
    // Runs before the result is checked, so the packer's memory is released on failure too.
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = "the font does not fit its atlas";
        return false;
    }
    auto copy = [](const stbtt_packedchar& c) {
        return Packed{c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2};
    };
    for (int i = 0; i < 95; ++i) ascii_[i] = copy(ascii[i]);
    for (int i = 0; i < 96; ++i) latin1_[i] = copy(latin1[i]);
    for (int y = kSize - kWhiteRows; y < kSize; ++y)
        for (int x = kSize - kWhiteRows; x < kSize; ++x) pixels[y * kSize + x] = 255;
    // The middle of the 4 by 4 white block, 510 / 512, where filtering blends white texels only.
    whiteU_ = whiteV_ = (static_cast<float>(kSize) - kWhiteRows * 0.5f) / kSize;
    // The dot: full in the middle, fading over its outer third.
    const int top = kSize - kDot - 1;
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Sampled at texel centres over -1 to 1: column 0 gives -0.96875. At radius 0.8 the
            // coverage is about 0.6, and the corners, beyond radius 1, clamp to 0.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.f - r) * 3.f, 0.f, 1.f);
            pixels[(top + y) * kSize + 1 + x] = static_cast<std::uint8_t>(a * 255.f);
        }
    dot_ = {1.f / kSize, static_cast<float>(top) / kSize, (1.f + kDot) / kSize, static_cast<float>(top + kDot) / kSize};
    pixels_ = std::move(pixels);
    return true;
}

const FontAtlas::Packed* FontAtlas::Find(std::uint32_t c) const {
    if (c >= 32 && c < 127) return &ascii_[c - 32];
    if (c >= 160 && c < 256) return &latin1_[c - 160];
    return &ascii_['?' - 32];
}

// The quad's x values include the pen, while y stays relative to the baseline. The quad is filled
// and the pen moves even when the result is false, so a space still takes up its width.
bool FontAtlas::Glyph(std::uint32_t codepoint, float& penX, GlyphQuad& quad) const {
    const Packed& p = *Find(codepoint);
    const float inv = 1.f / kSize;
    quad = {penX + p.xoff, p.yoff, penX + p.xoff2, p.yoff2, p.x0 * inv, p.y0 * inv, p.x1 * inv, p.y1 * inv};
    penX += p.xadvance;
    return p.x1 > p.x0;
}

float FontAtlas::Advance(std::uint32_t codepoint) const { return Find(codepoint)->xadvance; }

// Needs i below text.size() on entry. The lead byte gives the number of continuation bytes, and
// each adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233. A byte that does not
// continue the sequence is left unread, so the next call starts on it.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    std::uint32_t c = b0 & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return '?';
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

}  // namespace platform::gl
