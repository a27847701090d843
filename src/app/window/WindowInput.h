#pragma once
// WindowInput: what the window reports, turned into the engine's terms. Pointers become
// fingers at screen pixels from the bottom-left (the window's coordinates scaled to the
// engine's screen, whatever the window's size); keys go to the keyboard; going to the
// background and coming back pause and resume the application; the close button and
// the quit shortcut raise a quit request the runner answers between frames.
#include "engine/math/Vector2.h"
#include "engine/platform/WindowSurface.h"

namespace engine {
class Engine;
}

namespace app {

class WindowInput final : public engine::WindowEventSink {
public:
    explicit WindowInput(engine::Engine& engine) : engine_(engine) {}

    // The window's size in its own coordinates; pointer positions are scaled by it.
    void SetWindowSize(engine::Vector2 size) { windowSize_ = size; }
    // A window position (origin top-left) in engine screen pixels (origin bottom-left),
    // brought onto the window first.
    engine::Vector2 ToScreen(engine::Vector2 windowPosition) const;

    bool quitRequested() const { return quitRequested_; }
    bool inBackground() const { return inBackground_; }

    void OnPointerDown(int pointer, engine::Vector2 windowPosition) override;
    void OnPointerMove(int pointer, engine::Vector2 windowPosition) override;
    void OnPointerUp(int pointer) override;
    void OnKey(engine::KeyCode key, bool down) override;
    void OnBackground(bool inBackground) override;
    void OnQuitRequested() override { quitRequested_ = true; }

private:
    engine::Engine& engine_;
    engine::Vector2 windowSize_{1.f, 1.f};
    bool quitRequested_ = false;
    bool inBackground_ = false;
};

}  // namespace app
