/*
 * Turns the table of distance functions into one RGBA image and an index of where each picture
 * lies. Build samples each function at the texel centres of its cell, notes the cell, then sorts
 * the index by name, which the binary search in Find relies on. Build also refills the index, so
 * pointers from an earlier Find no longer hold.
 */
#include "platform/gl/SpriteAtlas.h"

#include <algorithm>

#include "platform/gl/SpriteShapes.h"

namespace platform::gl {

void SpriteAtlas::Build() {
    int count = 0;
    const NamedShape* shapes = SpriteShapeTable(count);
    // Rounds up: 25 shapes give (25 + 7) / 8 = 4 rows, an image of 768 by 384.
    const int rows = (count + kColumns - 1) / kColumns;
    width_ = kColumns * kCell;
    height_ = rows * kCell;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    sprites_.clear();
    // One texel in the shapes' [-1, 1] units: edges fade over it.
    const float texel = 2.f / kCell;
    for (int i = 0; i < count; ++i) {
        const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const ShapePoint p{(static_cast<float>(x) + 0.5f) * texel - 1.f,
                                   1.f - (static_cast<float>(y) + 0.5f) * texel};
                // Cover is 0.5 on the edge, 1 from half a texel inside and 0 from half a texel
                // outside.
                auto coverOf = [&](ShapeDistance d) { return std::clamp(0.5f - d(p) / texel, 0.f, 1.f); };
                float cover = coverOf(shapes[i].distance);
                if (shapes[i].faint) cover = std::max(cover, kFaintAlpha * coverOf(shapes[i].faint));
                std::uint8_t* t = &pixels_[(static_cast<std::size_t>(cy + y) * width_ + cx + x) * 4];
                t[0] = t[1] = t[2] = 255;
                t[3] = static_cast<std::uint8_t>(cover * 255.f + 0.5f);
            }
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        // Shape 9 has cx = cy = 96, so u runs from 2.125 to 2.25 and v starts at 0.25.
        sprites_.push_back({shapes[i].name, cx, cy, kPageU + cx / w, kPageU + (cx + kCell) / w, cy / h,
                            (cy + kCell) / h});
    }
    std::sort(sprites_.begin(), sprites_.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                                     [](const Sprite& s, std::string_view n) { return s.name < n; });
    return it != sprites_.end() && it->name == name ? &*it : nullptr;
}

}  // namespace platform::gl
