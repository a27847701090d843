#include "app/window/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "app/HeadlessRunner.h"
#include "app/window/ErrorOverlay.h"
#include "app/window/FrameClock.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/window/LiveReload.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowScreenshots.h"
#include "engine/platform/DisplaySafeArea.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int RunWindow(const Options& options, std::ostream& out, std::ostream& err) {
    (void)out;
    if (!platform::sdl2::SdlWindow::DisplayAvailable()) {
        err << "chamber-run: no display to open a window on; try --headless (or --screenshot FILE.png)\n";
        return kExitCannotStart;
    }
    platform::sdl2::WindowSettings ws;
    if (options.width > 0) {
        ws.width = options.width;
        ws.height = options.height;
    }
    Graphics graphics;
    if (!graphics.Open(ws, err, "; try --headless")) return kExitCannotStart;

    auto session = std::make_unique<GameSession>();
    if (auto status = session->Start(options, err)) return *status;
    auto game = std::make_unique<WindowGame>(std::move(session), *graphics.renderer);
    std::optional<LiveReload> reload;
    if (options.watch) reload.emplace(options, err);
    engine::DisplaySafeArea safeArea;
    platform::sdl2::SdlWindow& window = *graphics.window;

    FrameClock clock;
    Clock::time_point last = Clock::now();
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        WindowInput& input = game->input();
        input.SetWindowSize(window.windowSize());
        window.PumpEvents(input);
        if (input.quitRequested()) break;
        const int w = window.pixelWidth(), h = window.pixelHeight();
        if (w <= 0 || h <= 0) {  // minimised: nothing to draw, nothing to spin for
            window.WaitForEvent(100);
            last = Clock::now();
            continue;
        }
        if (reload) {
            // Between frames: the new game starts at its first frame, the old one is gone.
            if (auto fresh = reload->Poll(frameStart, game->session()))
                game = std::make_unique<WindowGame>(std::move(fresh), *graphics.renderer);
        }
        if (w != engine::Screen::width() || h != engine::Screen::height()) engine::Screen::SetResolution(w, h);
        safeArea.Apply(window.safeArea());

        // Fixed frames, as headless runs step: the same input in the same frames plays the same.
        engine::Engine& engine = game->engine();
        const int frames = clock.Advance(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        for (int i = 0; i < frames; ++i) engine.Tick(static_cast<float>(FrameClock::kStep));
        if (frames > 0) {
            if (reload) ShowErrorOverlay(engine, reload->errorLines());
            graphics.renderer->Render(engine, w, h);
            game->screenshots().TakePending(w, h);
            window.Present();
        }
        // With vsync the swap already waited; the sleep covers drivers that do not wait
        // and a display faster than the game's frames.
        const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(clock.UntilNext()));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    // Quitting on purpose: the save is checkpointed before the window goes.
    game->engine().NotifyQuit();
    return game->session().Finish(err) ? kExitPlayed : kExitCannotStart;
}

}  // namespace app
