#pragma once
// WindowGame: one game as the window plays it: a started session (the engine, the save,
// a recording), its sound, its screenshot capture, and the window's input in the
// engine's terms with its frame on the window. A reload under --watch replaces it whole.
#include <memory>

#include "app/window/GameSession.h"
#include "app/window/SurfaceFrame.h"

namespace engine {
class FrameRenderer;
class WindowSurface;
}

namespace app {

class WindowScreenshots;

class WindowGame {
public:
    WindowGame(std::unique_ptr<GameSession> session, engine::WindowSurface& window, engine::FrameRenderer& renderer);
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    GameSession& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    SurfaceFrame& frame() { return frame_; }
    WindowScreenshots& screenshots() { return *screenshots_; }

private:
    std::unique_ptr<GameSession> session_;
    WindowScreenshots* screenshots_ = nullptr;  // the engine's
    SurfaceFrame frame_;
};

}  // namespace app
