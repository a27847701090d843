#pragma once
// MapPainter: a level seen from above as a tall picture. The track runs up the picture
// (z grows upwards, the start at the bottom), `scale` pixels a world unit, with a ruler
// of z marks every 10 units on the left; a header on top names the level and its chapter
// on the chapter's sky colour and holds the legend; around the track lies the chapter's
// ground colour. Each kind of object has its own colour and shape, drawn over its
// footprint, with its texts above it (a finish hexagon's under it), and what swings or
// walks shows the range it sweeps. With a bot run, its path is a white line with dark
// edges, each knock-back a yellow ring and a loss a red cross.
#include <string_view>

#include "app/map/Canvas.h"
#include "app/map/LevelLayout.h"
#include "app/map/MapPlay.h"

namespace app::map {

inline constexpr int kDefaultScale = 20;  // pixels a world unit
inline constexpr int kMinScale = 8, kMaxScale = 64;

// Where the world lands in the picture.
struct MapFrame {
    int scale = kDefaultScale;
    int width = 0, height = 0;
    int header = 0;      // pixels above the track's far end
    float left = 0;      // world x at the picture's left edge of the track area
    int trackX = 0;      // pixel column of `left`
    float far = 0;       // world z of the track's far end (the top)

    Point ToPixel(float x, float z) const {
        return Point{static_cast<float>(trackX) + (x - left) * static_cast<float>(scale),
                     static_cast<float>(header) + (far - z) * static_cast<float>(scale)};
    }
};

MapFrame FrameFor(const LevelLayout& layout, int scale);

Rgba KindColour(MapKind kind);
std::string_view KindName(MapKind kind);
inline constexpr Rgba kPathColour{255, 255, 255, 255};
inline constexpr Rgba kHitColour{255, 214, 0, 255};
inline constexpr Rgba kLostColour{235, 20, 20, 255};

Canvas PaintMap(const LevelLayout& layout, const BotRun* bot, int scale = kDefaultScale);

}  // namespace app::map
