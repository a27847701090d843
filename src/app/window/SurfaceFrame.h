#pragma once
// SurfaceFrame: one frame of the game on a platform's surface, the same in a desktop
// window and in a browser: the surface's events into the engine, the screen fitted to
// the drawable and its safe area, one tick of the real time elapsed (capped), the frame
// drawn. Presenting it is the caller's (a window swaps, a browser shows it by itself).
#include "app/window/WindowInput.h"
#include "engine/platform/DisplaySafeArea.h"

namespace engine {
class Engine;
class FrameRenderer;
class WindowSurface;
}  // namespace engine

namespace app {

class SurfaceFrame {
public:
    // Frames longer than this (a debugger stop, a dragged window, a page coming back
    // from the background) count as this long, so the game does not leap.
    static constexpr double kLongestFrame = 0.25;

    enum class Result { Drawn, NothingToDraw, QuitRequested };

    SurfaceFrame(engine::Engine& engine, engine::WindowSurface& surface, engine::FrameRenderer& renderer)
        : engine_(engine), surface_(surface), renderer_(renderer), input_(engine) {}

    // Nothing is ticked or drawn when the drawable has no pixels (minimised) or a quit
    // was asked for.
    Result Run(double elapsedSeconds);

    WindowInput& input() { return input_; }

private:
    engine::Engine& engine_;
    engine::WindowSurface& surface_;
    engine::FrameRenderer& renderer_;
    WindowInput input_;
    engine::DisplaySafeArea safeArea_;
};

}  // namespace app
