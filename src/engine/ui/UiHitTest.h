#pragma once
// UiHitTest: which interface element is under a screen point (pixels, origin bottom-left).
// Only screen-overlay canvases take touches. Elements are met in draw order: root
// canvases by sortingOrder (ties: scene and hierarchy order), then each canvas's tree
// depth first; the last one hit is on top. A hit needs a graphic that is active and
// enabled, has raycastTarget, lies under an active canvas and under no canvas group that
// lets touches through.
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Engine;
class Graphic;

class UiHitTest {
public:
    static bool IsOverUi(Vector2 screenPoint);  // the current engine
    static bool IsOverUi(Engine& engine, Vector2 screenPoint);

    // The top-most raycast target under the point, or null.
    static Graphic* TopGraphic(Engine& engine, Vector2 screenPoint);
    // The button that a tap at the point reaches: the nearest button on or above the
    // top-most target, if clickable. A target above a button blocks it.
    static Button* ButtonAt(Engine& engine, Vector2 screenPoint);
    // Clicks ButtonAt; returns whether a button ran its listeners.
    static bool ClickAt(Vector2 screenPoint);
    static bool ClickAt(Engine& engine, Vector2 screenPoint);
};

}  // namespace engine
