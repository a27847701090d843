#pragma once
// SpriteShapes: the interface's pictures as signed distance functions over a square cell
// (x right, y up, both in [-1, 1]; negative inside), so the atlas can rasterise them at
// any size with smooth edges. Each picture is drawn white; the Image's colour tints it.
#include <string_view>

namespace platform::gl {

struct ShapePoint {
    float x, y;
};

using ShapeDistance = float (*)(ShapePoint p);

struct NamedShape {
    std::string_view name;
    ShapeDistance distance;
    // Optional: a part drawn at kFaintAlpha under the solid one (a button's face, so a
    // white icon on a white button still reads).
    ShapeDistance faint = nullptr;
};

constexpr float kFaintAlpha = 0.3f;

// Every picture the atlas holds, by the sprite name the content uses.
const NamedShape* SpriteShapeTable(int& count);

// The home screen's icon of the game, over the same cell: the track running from the
// bottom edge to the horizon, its rails, and the pistol the run starts with (AppIcon
// colours and places them).
struct AppIconShapes {
    ShapeDistance track;
    ShapeDistance rails;
    ShapeDistance gun;
};
AppIconShapes AppIconPieces();

}  // namespace platform::gl
