/*
 * Creates the window, then starts the renderer on its context; one message string serves both
 * steps, for a failure or a warning.
 */
#include "app/window/Graphics.h"

namespace app {

const char* FontFile() { return CHAMBER_FONT_FILE; }

bool Graphics::Open(const platform::sdl2::WindowSettings& settings, std::ostream& err, std::string_view hint) {
    std::string message;
    window = platform::sdl2::SdlWindow::Create(settings, message);
    if (window) {
        if (!window->notice().empty()) err << "chamber-run: " << window->notice() << "\n";
        renderer = std::make_unique<platform::gl::GlRenderer>();
        if (renderer->Initialise(FontFile(), message)) {
            if (!message.empty()) err << "chamber-run: " << message << " (text is not drawn)\n";
            return true;
        }
        // Renderer first, while its context still exists; a failed start leaves both pointers
        // null.
        renderer.reset();
        window.reset();
    }
    // Both failures end here, with window creation's message or the renderer's.
    err << "chamber-run: " << message << hint << "\n";
    return false;
}

}  // namespace app
