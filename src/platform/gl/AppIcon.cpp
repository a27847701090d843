#include "platform/gl/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/SpriteShapes.h"

namespace platform::gl {
namespace {

struct Rgb {
    float r, g, b;
};

Rgb Blend(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The game's own colours: the camera's sky, the track, its rails.
constexpr Rgb kSkyTop{0x7E / 255.f, 0xC8 / 255.f, 0xF2 / 255.f};
constexpr Rgb kSkyLow{0x3E / 255.f, 0x9C / 255.f, 0xE6 / 255.f};
constexpr Rgb kTrackNear{0xD8 / 255.f, 0xD2 / 255.f, 0xC8 / 255.f};
constexpr Rgb kTrackFar{0xEE / 255.f, 0xEA / 255.f, 0xE2 / 255.f};
constexpr Rgb kRails{0x4A / 255.f, 0x55 / 255.f, 0x66 / 255.f};
constexpr Rgb kGun{1.f, 1.f, 1.f};
constexpr Rgb kShadow{0.05f, 0.1f, 0.2f};

// Where the pistol sits, in the icon's [-1, 1] units (y up), and the radius it fills: a
// full-bleed icon keeps it inside the mask's safe circle with a margin.
constexpr float kGunY = -0.02f;
// Tilted up, as it fires down the track.
constexpr float kGunTilt = 0.2f;  // radians
constexpr float kGunRadiusRounded = 0.8f;
constexpr float kGunRadiusFullBleed = 0.68f;
constexpr float kGunOutline = 0.035f;  // dark, so it reads on the track as on the sky
constexpr float kCornerRadius = 0.36f;

// The smallest circle around the middle of the shape's box that holds what it fills,
// found on a grid over its cell.
struct GlyphBounds {
    ShapePoint centre;
    float radius;
};
GlyphBounds GlyphBoundsOf(ShapeDistance shape) {
    constexpr int kGrid = 200;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto at = [](int i) { return (static_cast<float>(i) + 0.5f) * 2.f / kGrid - 1.f; };
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            if (shape({at(i), at(j)}) < 0.f) {
                x0 = std::min(x0, at(i));
                x1 = std::max(x1, at(i));
                y0 = std::min(y0, at(j));
                y1 = std::max(y1, at(j));
            }
    const ShapePoint c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    float r = 0.f;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            if (shape({at(i), at(j)}) < 0.f) r = std::max(r, std::hypot(at(i) - c.x, at(j) - c.y));
    return {c, r + 2.f / kGrid};
}

float EdgeCover(float distance, float texel) { return std::clamp(0.5f - distance / texel, 0.f, 1.f); }

std::uint8_t ChannelByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

std::vector<std::uint8_t> AppIcon::Paint(int size, IconShape shape) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0) * 4, 0);
    if (size <= 0) return rgba;
    const AppIconShapes pieces = AppIconPieces();
    const GlyphBounds gun = GlyphBoundsOf(pieces.gun);
    const float texel = 2.f / static_cast<float>(size);
    // Icon units to the gun's own: its box's middle at (0, kGunY), its circle the radius.
    const float gunScale = gun.radius / (shape == IconShape::FullBleed ? kGunRadiusFullBleed : kGunRadiusRounded);
    const float tc = std::cos(kGunTilt), ts = std::sin(kGunTilt);
    auto gunPoint = [&](ShapePoint q) {
        const float x = q.x * gunScale, y = (q.y - kGunY) * gunScale;
        return ShapePoint{gun.centre.x + tc * x + ts * y, gun.centre.y - ts * x + tc * y};
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const ShapePoint q{(static_cast<float>(x) + 0.5f) * texel - 1.f, 1.f - (static_cast<float>(y) + 0.5f) * texel};
            Rgb c = Blend(kSkyTop, kSkyLow, (1.f - q.y) * 0.5f);
            const float far = std::clamp((q.y + 1.f) / 1.3f, 0.f, 1.f);
            c = Blend(c, Blend(kTrackNear, kTrackFar, far), EdgeCover(pieces.track(q), texel));
            c = Blend(c, kRails, EdgeCover(pieces.rails(q), texel));
            // A soft shadow below and right of the pistol lifts it off the track.
            const float shadowBlur = 0.12f;
            const float shadow = EdgeCover(pieces.gun(gunPoint({q.x - 0.03f, q.y + 0.06f})) / gunScale, shadowBlur);
            c = Blend(c, kShadow, 0.4f * shadow);
            const float gunDistance = pieces.gun(gunPoint(q)) / gunScale;
            c = Blend(c, kRails, EdgeCover(gunDistance - kGunOutline, texel));
            c = Blend(c, kGun, EdgeCover(gunDistance, texel));
            float alpha = 1.f;
            if (shape == IconShape::Rounded) {
                const float qx = std::fabs(q.x) - 1.f + kCornerRadius, qy = std::fabs(q.y) - 1.f + kCornerRadius;
                const float box = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
                                  kCornerRadius;
                alpha = EdgeCover(box, texel);
            }
            std::uint8_t* t = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            t[0] = ChannelByte(c.r);
            t[1] = ChannelByte(c.g);
            t[2] = ChannelByte(c.b);
            t[3] = ChannelByte(alpha);
        }
    return rgba;
}

}  // namespace platform::gl
