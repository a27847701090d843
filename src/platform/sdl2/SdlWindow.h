#pragma once
// SdlWindow: a desktop window with an OpenGL ES 3.0 context (the API a browser build
// shares), made through SDL2. Works under X11 or Wayland, and with SDL's offscreen video
// driver where there is no display at all (EGL on Mesa's software renderer).
#include <memory>
#include <string>

#include "engine/platform/TouchSlots.h"
#include "engine/platform/WindowSurface.h"

struct SDL_Window;

namespace platform::sdl2 {

struct WindowSettings {
    std::string title = "Chamber Run";
    int width = 540;  // window coordinates
    int height = 960;
    bool hidden = false;  // screenshots: nothing shown on the desktop
    bool vsync = true;
    // Multisample samples asked of the window's framebuffer (0: none). A driver that
    // refuses them gets a window without, and the window says so in its notice.
    int samples = 4;
};

class SdlWindow final : public engine::WindowSurface {
public:
    // Null, with `error` set, when no window or no GL ES 3 context can be made.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    // Whether a desktop display is there to open a window on (or an explicit SDL video
    // driver was chosen), without starting SDL.
    static bool DisplayAvailable();
    // Makes SDL use its offscreen driver unless a driver was chosen: screenshots need
    // no display.
    static void PreferOffscreenWhenNoDisplay();

    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    engine::Vector2 windowSize() const override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    std::optional<engine::Rect> safeArea() const override { return std::nullopt; }
    void PumpEvents(engine::WindowEventSink& sink) override;
    void WaitForEvent(int milliseconds) override;
    void Present() override;
    bool vsync() const override { return vsync_; }
    // The samples the window's framebuffer has (0 when not multisampled).
    int samples() const { return samples_; }
    // What the window had to do without, once, when it opened (empty when nothing).
    const std::string& notice() const { return notice_; }

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int samples_ = 0;
    std::string notice_;
    bool mouseHeld_ = false;
    engine::TouchSlots touches_;  // the mouse is pointer 0
};

}  // namespace platform::sdl2
