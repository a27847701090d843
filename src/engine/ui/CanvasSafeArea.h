#pragma once
// CanvasSafeArea: the screen's safe area (free of notches and system bars) in the terms
// interface layout uses: anchor fractions of the screen, or canvas units.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

class CanvasSafeArea {
public:
    // Lower-left and upper-right corners of the safe area as fractions of the screen:
    // the anchors that make a full-screen child rectangle cover exactly the safe area.
    static Vector2 AnchorMin();
    static Vector2 AnchorMax();
    // The safe area in the canvas units of a screen-overlay canvas, from the canvas
    // rectangle's lower-left corner.
    static Rect InCanvasUnits(const Canvas& canvas);
};

}  // namespace engine
