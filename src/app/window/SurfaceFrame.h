#pragma once
// SurfaceFrame: one frame of the game on a platform's surface, the same in a desktop
// window and in a browser: the surface's events into the engine, the screen fitted to
// the drawable and its safe area, the fixed 1/60 s frames real time owes (FrameClock,
// so every run counts the frames a headless run counts and its recording replays
// headless), and the frame drawn. Presenting it is the caller's (a window swaps, a
// browser shows it by itself).
#include <functional>

#include "app/window/FrameClock.h"
#include "app/window/WindowInput.h"
#include "engine/services/DisplaySafeArea.h"

namespace engine {
class Engine;
class FrameRenderer;
class WindowSurface;
}  // namespace engine

namespace app {

class SurfaceFrame {
public:
    // NotDue: real time owes no frame yet (a display faster than 60 Hz); nothing drawn.
    enum class Result { Drawn, NotDue, NothingToDraw, QuitRequested };

    SurfaceFrame(engine::Engine& engine, engine::WindowSurface& surface, engine::FrameRenderer& renderer)
        : engine_(engine), surface_(surface), renderer_(renderer), input_(engine) {}

    // Nothing is ticked or drawn when the drawable has no pixels (minimised) or a quit
    // was asked for.
    Result Run(double elapsedSeconds);
    // Real seconds until the next frame is due.
    double UntilNext() const { return clock_.UntilNext(); }

    // Called after the frame's ticks, right before it is drawn (an overlay of its own).
    void SetBeforeDraw(std::function<void(engine::Engine&)> beforeDraw) { beforeDraw_ = std::move(beforeDraw); }

    WindowInput& input() { return input_; }

private:
    engine::Engine& engine_;
    engine::WindowSurface& surface_;
    engine::FrameRenderer& renderer_;
    WindowInput input_;
    engine::DisplaySafeArea safeArea_;
    FrameClock clock_;
    std::function<void(engine::Engine&)> beforeDraw_;
};

}  // namespace app
