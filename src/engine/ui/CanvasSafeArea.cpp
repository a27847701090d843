/*
 * Converts the safe area from pixels on each call, so results kept by a caller go stale when the
 * screen changes.
 */
#include "engine/ui/CanvasSafeArea.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

Vector2 CanvasSafeArea::AnchorMin() {
    const Rect r = Screen::safeArea();
    return {r.xMin() / static_cast<float>(Screen::width()), r.yMin() / static_cast<float>(Screen::height())};
}

Vector2 CanvasSafeArea::AnchorMax() {
    const Rect r = Screen::safeArea();
    return {r.xMax() / static_cast<float>(Screen::width()), r.yMax() / static_cast<float>(Screen::height())};
}

Rect CanvasSafeArea::InCanvasUnits(const Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    const Rect r = Screen::safeArea();
    // Pixels divided by pixels per unit: an inset of 90 pixels at scale 2 becomes 45 units.
    return Rect(r.x / scale, r.y / scale, r.width / scale, r.height / scale);
}

}  // namespace engine
