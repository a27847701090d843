#include "app/window/WindowRunner.h"

#include <chrono>
#include <thread>

#include "app/HeadlessRunner.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/window/SurfaceFrame.h"
#include "app/window/WindowScreenshots.h"
#include "data/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Screenshots.h"
#include "platform/sdl2/SdlSound.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Paced to this when the game sets no target frame rate.
constexpr int kDefaultFrameRate = 60;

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

    GameSession session;
    if (auto status = session.Start(options, err)) return *status;
    engine::Engine& engine = session.engine();
    platform::sdl2::SdlSound sound;  // after the session: stopped before the engine goes
    const auto clips = engine.Service<data::Resources>().LoadAllAssets<engine::AudioClip>();
    sound.Start(clips);  // no device: the game plays without sound
    // The engine owns the capture; the renderer it reads from outlives the engine.
    auto capture = std::make_unique<WindowScreenshots>(*graphics.renderer);
    WindowScreenshots& screenshots = *capture;
    engine.Service<engine::Screenshots>().Use(std::move(capture));
    platform::sdl2::SdlWindow& window = *graphics.window;
    SurfaceFrame frame(engine, window, *graphics.renderer);

    Clock::time_point last = Clock::now();
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        const SurfaceFrame::Result result = frame.Run(std::chrono::duration<double>(frameStart - last).count());
        if (result == SurfaceFrame::Result::QuitRequested) break;
        if (result == SurfaceFrame::Result::NothingToDraw) {  // minimised: nothing to spin for
            window.WaitForEvent(100);
            last = Clock::now();
            continue;
        }
        last = frameStart;
        screenshots.TakePending(window.pixelWidth(), window.pixelHeight());
        window.Present();

        const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : kDefaultFrameRate;
        // With vsync the swap already waited; the sleep only covers a target below the
        // display's rate, or drivers that do not wait.
        const Clock::time_point due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(1.0 / fps));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    // Quitting on purpose: the save is checkpointed before the window goes.
    engine.NotifyQuit();
    return kExitPlayed;
}

}  // namespace app
