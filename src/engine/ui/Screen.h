#pragma once
// Screen: the size, density and safe area of the display, in pixels with the origin at
// the bottom-left. The window (or a test) sets it; cameras, canvases and input read it.
// Header-only so render code can read it without linking the interface library.
// Main thread only.
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width() { return State().width; }
    static int height() { return State().height; }
    // Dots per inch; 0 when the platform does not say.
    static float dpi() { return State().dpi; }
    // The part of the screen free of notches and system bars; the whole screen unless set.
    static Rect safeArea() {
        const Data& s = State();
        return s.hasSafeArea ? s.safeArea : Rect(0.f, 0.f, static_cast<float>(s.width), static_cast<float>(s.height));
    }
    static ScreenOrientation orientation() { return State().orientation; }

    // A new resolution drops an explicit safe area: the window sets it again if it has one.
    static void SetResolution(int width, int height) {
        Data& s = State();
        s.width = width > 0 ? width : 1;
        s.height = height > 0 ? height : 1;
        s.hasSafeArea = false;
        ++s.version;
    }
    static void SetDpi(float dpi) {
        State().dpi = dpi;
        ++State().version;
    }
    static void SetSafeArea(Rect area) {
        Data& s = State();
        s.safeArea = area;
        s.hasSafeArea = true;
        ++s.version;
    }
    static void SetOrientation(ScreenOrientation o) {
        State().orientation = o;
        ++State().version;
    }
    // Back to a 1080 x 1920 portrait screen of unknown density (tests start from here).
    static void Reset() {
        unsigned v = State().version;
        State() = Data{};
        State().version = v + 1;
    }
    // Changes on every setter call, so layouts can tell when to recompute.
    static unsigned version() { return State().version; }

private:
    struct Data {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        float dpi = 0.f;
        Rect safeArea;
        bool hasSafeArea = false;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        unsigned version = 0;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
