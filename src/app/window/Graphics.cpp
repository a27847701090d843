#include "app/window/Graphics.h"

namespace app {

const char* FontFile() { return CHAMBER_FONT_FILE; }

bool Graphics::Open(const platform::sdl2::WindowSettings& settings, std::string& error, std::string& fontWarning) {
    window = platform::sdl2::SdlWindow::Create(settings, error);
    if (!window) return false;
    renderer = std::make_unique<platform::gl::GlRenderer>();
    std::string message;
    if (!renderer->Initialise(FontFile(), message)) {
        error = message;
        renderer.reset();
        return false;
    }
    fontWarning = message;
    return true;
}

}  // namespace app
