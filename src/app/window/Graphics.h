#pragma once
// Graphics: the window (or hidden window) with its GL context and the renderer on it,
// opened together and closed in the right order (the renderer before its context).
#include <memory>
#include <ostream>
#include <string_view>

#include "platform/gl/GlRenderer.h"
#include "platform/sdl2/SdlWindow.h"

namespace app {

struct Graphics {
    std::unique_ptr<platform::sdl2::SdlWindow> window;
    std::unique_ptr<platform::gl::GlRenderer> renderer;

    // False, having said why on `err` (followed by `hint`), when no GL ES 3 context can be
    // made or the renderer cannot start. A missing font only leaves text out, and says so.
    [[nodiscard]] bool Open(const platform::sdl2::WindowSettings& settings, std::ostream& err,
                            std::string_view hint = {});
};

// The font the interface and the labels are drawn with.
const char* FontFile();

}  // namespace app
