#pragma once
// Finger: one touch (or the mouse, as finger 0) as seen in the current frame. Positions
// are screen pixels, origin bottom-left. A finger is `down` in the frame its press
// arrives, `set` while held, and `up` in the frame it is released; it is still listed in
// that frame and gone in the next.
#include "engine/math/Vector2.h"

namespace engine {

struct Finger {
    int index = 0;
    Vector2 screenPosition;
    Vector2 lastScreenPosition;   // at the previous frame (the press position in its first)
    Vector2 startScreenPosition;  // where it went down
    bool down = false;
    bool up = false;
    bool set = false;
    bool startedOverGui = false;  // pressed on an interface element
    float age = 0.f;              // unscaled seconds since the press

    // Movement since the previous frame, in pixels.
    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

}  // namespace engine
