#pragma once
// AppIcon: the game's icon for a phone's home screen, painted from the interface's shapes
// (SpriteShapes) at any size: the track under the sky's blue, the pistol over it.
// Rounded: a rounded square, transparent outside it (an "any" icon, shown as it is).
// FullBleed: every texel painted and the pistol inside the middle circle that every
// launcher's mask keeps (a "maskable" icon). CPU only: the page's build writes them as
// PNG files.
#include <cstdint>
#include <vector>

namespace platform::gl {

enum class IconShape { Rounded, FullBleed };

class AppIcon {
public:
    // The radius, as a share of the side, around the middle that a launcher's mask keeps.
    static constexpr float kSafeRadius = 0.4f;

    // size x size texels, RGBA, rows from the top.
    static std::vector<std::uint8_t> Paint(int size, IconShape shape);
};

}  // namespace platform::gl
