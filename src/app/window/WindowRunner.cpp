#include "app/window/WindowRunner.h"

#include <chrono>
#include <optional>
#include <thread>

#include "app/HeadlessRunner.h"
#include "app/window/ErrorOverlay.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/window/LiveReload.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowScreenshots.h"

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

    platform::sdl2::SdlWindow& window = *graphics.window;
    auto session = std::make_unique<GameSession>();
    if (auto status = session->Start(options, err)) return *status;
    std::optional<LiveReload> reload;
    if (options.watch) reload.emplace(options, err);
    auto play = [&](std::unique_ptr<GameSession> s) {
        auto game = std::make_unique<WindowGame>(std::move(s), window, *graphics.renderer);
        // A content error stays over the game until a later save loads.
        if (reload) game->frame().SetBeforeDraw([&](engine::Engine& e) { ShowErrorOverlay(e, reload->errorLines()); });
        return game;
    };
    std::unique_ptr<WindowGame> game = play(std::move(session));

    Clock::time_point last = Clock::now();
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        if (reload) {
            // Between frames: the new game starts at its first frame, the old one is gone.
            if (auto fresh = reload->Poll(frameStart, game->session())) game = play(std::move(fresh));
        }
        const SurfaceFrame::Result result =
            game->frame().Run(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        if (result == SurfaceFrame::Result::QuitRequested) break;
        if (result == SurfaceFrame::Result::NothingToDraw) {  // minimised: nothing to spin for
            window.WaitForEvent(100);
            last = Clock::now();
            continue;
        }
        if (result == SurfaceFrame::Result::Drawn) {
            game->screenshots().TakePending(window.pixelWidth(), window.pixelHeight());
            window.Present();
        }
        // With vsync the swap already waited; the sleep covers drivers that do not wait
        // and a display faster than the game's frames.
        const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(game->frame().UntilNext()));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    // Quitting on purpose: the save is checkpointed before the window goes.
    game->engine().NotifyQuit();
    return game->session().Finish(err) ? kExitPlayed : kExitCannotStart;
}

}  // namespace app
