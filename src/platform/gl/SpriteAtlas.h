#pragma once
// SpriteAtlas: the interface's pictures (SpriteShapes) rasterised once into one RGBA
// texture, white with anti-aliased alpha, a square cell per sprite name. CPU only; the
// renderer uploads `pixels`. Before Build, or for a name it does not hold, Find gives
// null and the Image stays a plain rectangle.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gl {

class SpriteAtlas {
public:
    static constexpr int kCell = 96;
    static constexpr int kColumns = 8;
    // The interface layer shares one draw call between the font and the pictures: a
    // texture coordinate u of 2 or more reads this atlas at (u - kPageU, v).
    static constexpr float kPageU = 2.f;

    struct Sprite {
        std::string_view name;
        int x, y;          // the cell's top-left texel
        float u0, u1;      // left and right, kPageU added
        float vTop, vBottom;
    };

    void Build();
    bool built() const { return !pixels_.empty(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, four bytes a texel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const Sprite* Find(std::string_view name) const;

private:
    std::vector<std::uint8_t> pixels_;
    std::vector<Sprite> sprites_;  // sorted by name
    int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
