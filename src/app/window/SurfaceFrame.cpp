#include "app/window/SurfaceFrame.h"

#include "engine/loop/Engine.h"
#include "engine/platform/FrameRenderer.h"
#include "engine/platform/WindowSurface.h"
#include "engine/ui/Screen.h"

namespace app {

SurfaceFrame::Result SurfaceFrame::Run(double elapsedSeconds) {
    surface_.PumpEvents(input_);
    if (input_.quitRequested()) return Result::QuitRequested;
    // The size after the events, which may have resized it: the pointers they brought
    // become fingers in this frame's ticks, on the screen set here.
    input_.SetWindowSize(surface_.windowSize());
    const int w = surface_.pixelWidth(), h = surface_.pixelHeight();
    if (w <= 0 || h <= 0) return Result::NothingToDraw;
    if (w != engine::Screen::width() || h != engine::Screen::height()) engine::Screen::SetResolution(w, h);
    safeArea_.Apply(surface_.safeArea());

    const int frames = clock_.Advance(elapsedSeconds);
    for (int i = 0; i < frames; ++i) engine_.Tick(static_cast<float>(FrameClock::kStep));
    if (frames == 0) return Result::NotDue;
    if (beforeDraw_) beforeDraw_(engine_);
    renderer_.Render(engine_, w, h);
    return Result::Drawn;
}

}  // namespace app
