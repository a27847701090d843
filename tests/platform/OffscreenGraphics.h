#pragma once
// OffscreenGraphics: a hidden window's GL context on SDL's offscreen driver (no display
// needed) drawing into an offscreen image of the given size, with the engine's screen at
// the reference 1080 x 1920. Tests skip where no GL ES 3 context can be made.
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/window/Graphics.h"
#include "engine/ui/Screen.h"

namespace support {

// Empty when ready; otherwise why not.
inline std::string OpenOffscreen(app::Graphics& graphics, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Screen::Reset();
    platform::sdl2::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    ws.samples = 0;  // as a screenshot's: pictures drawn offscreen, single-sampled
    std::ostringstream said;
    if (!graphics.Open(ws, said)) return "no OpenGL ES 3.0 context can be made: " + said.str();
    if (!said.str().empty()) return said.str();  // the font is missing
    if (!graphics.renderer->UseOffscreenTarget(width, height)) return "no offscreen image";
    engine::Screen::SetResolution(1080, 1920);
    return {};
}

}  // namespace support
