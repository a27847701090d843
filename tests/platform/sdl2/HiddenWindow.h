#pragma once
// A hidden desktop window on SDL's offscreen driver, for the window's own tests.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl2/SdlWindow.h"

namespace support {

inline std::unique_ptr<platform::sdl2::SdlWindow> OpenHiddenWindow(int width, int height, int samples,
                                                                    std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::sdl2::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    ws.samples = samples;
    return platform::sdl2::SdlWindow::Create(ws, error);
}

}  // namespace support
