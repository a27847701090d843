#pragma once
// WebApp: the game in a browser page. The content and the font come from the packed
// data file, already in the virtual file system when main runs; the browser then calls
// Frame once per display refresh (no loop of ours blocks the page), and each call is
// one frame of the same fixed-step game the desktop window plays.
#include <memory>
#include <optional>
#include <string>

#include "app/web/WebGameState.h"
#include "app/window/GameSession.h"
#include "app/window/SurfaceFrame.h"
#include "platform/gl/GlRenderer.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebGlContext.h"
#include "platform/web/WebMessageLine.h"

namespace app {

struct WebPaths {
    std::string content = "/content";
    std::string font = "/fonts/DejaVuSans.ttf";
    std::string save = "/save";
};

class WebApp {
public:
    WebApp() = default;
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // False, with `error` saying why for the page, when the game cannot start.
    [[nodiscard]] bool Start(const WebPaths& paths, std::string& error);
    // One frame; nowMs is the browser's clock.
    void Frame(double nowMs);

    // The game's state as one line of JSON (see WebGameState); "loading" before Start.
    const std::string& Describe();

private:
    // Declared in the order they must come up; they go in reverse.
    platform::web::WebMessageLine messages_;  // first: opening the save may have something to say
    std::unique_ptr<platform::web::WebGlContext> context_;
    platform::gl::GlRenderer renderer_;
    GameSession session_;
    std::unique_ptr<platform::web::WebCanvas> canvas_;
    std::optional<SurfaceFrame> frame_;
    std::optional<WebGameState> state_;
    double lastMs_ = -1.0;
};

}  // namespace app
