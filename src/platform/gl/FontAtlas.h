#pragma once
// FontAtlas: one font baked once into a single-channel texture (Latin letters, digits,
// punctuation and Latin-1), with a white corner so solid shapes and text share the
// texture and a layer draws in one call. CPU only; the renderer uploads `pixels`.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gl {

struct GlyphQuad {
    float x0, y0, x1, y1;  // offset from the pen in baked pixels, y down
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    static constexpr int kSize = 512;
    static constexpr float kBakedPixelHeight = 48.f;

    // Reads and bakes the font; false (with `error` set) when it cannot.
    [[nodiscard]] bool Load(const std::string& ttfPath, std::string& error);
    bool loaded() const { return !pixels_.empty(); }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Texture coordinate of a fully covered texel.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }
    // Texture rectangle (u0, v0, u1, v1) of a round soft dot, for particles.
    const std::array<float, 4>& dot() const { return dot_; }
    // Above and below the baseline, in baked pixels (descent negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

    // The glyph of a code point at the pen; advances the pen. Unknown code points draw as
    // '?'. Returns false for glyphs with nothing to draw (spaces).
    bool Glyph(std::uint32_t codepoint, float& penX, GlyphQuad& quad) const;
    float Advance(std::uint32_t codepoint) const;

private:
    struct Packed {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    const Packed* Find(std::uint32_t codepoint) const;

    std::vector<std::uint8_t> pixels_;
    std::array<Packed, 95> ascii_{};
    std::array<Packed, 96> latin1_{};
    float whiteU_ = 0.f, whiteV_ = 0.f;
    std::array<float, 4> dot_{};
    float ascent_ = 0.f, descent_ = 0.f;
};

// Decodes the next code point of UTF-8 text at `i` (advancing it); bad bytes give '?'.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i);

}  // namespace platform::gl
