#pragma once
// RenderSettings: the look of the whole view that no single object owns: distance fog
// and ambient light. Global, like the screen; the window reads it every frame. Fog is
// linear between fogStartDistance and fogEndDistance (world units from the camera).
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    static bool fog() { return State().fog; }
    static void SetFog(bool on) { State().fog = on; }
    static Color fogColor() { return State().fogColor; }
    static void SetFogColor(Color c) { State().fogColor = c; }
    static float fogStartDistance() { return State().fogStart; }
    static float fogEndDistance() { return State().fogEnd; }
    static void SetFogDistances(float start, float end);
    static Color ambientLight() { return State().ambient; }
    static void SetAmbientLight(Color c) { State().ambient = c; }
    // The colour the view clears to in place of the camera's background; fully
    // transparent (the default) leaves the camera's.
    static Color skyColor() { return State().sky; }
    static void SetSkyColor(Color c) { State().sky = c; }

    // Back to the defaults (tests start from here).
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
        float fogStart = 0.f;
        float fogEnd = 300.f;
        Color ambient{0.21f, 0.23f, 0.26f, 1.f};
        Color sky{0.f, 0.f, 0.f, 0.f};
    };
    static Data& State();
};

}  // namespace engine
