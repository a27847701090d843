#include "app/window/ScreenshotRunner.h"

#include <cmath>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/SoundRecorder.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/window/PngFile.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr int kScreenWidth = 1080;  // the reference canvas's width
}  // namespace

int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err) {
    const int width = options.width > 0 ? options.width : kDefaultWidth;
    const int height = options.height > 0 ? options.height : kDefaultHeight;
    platform::sdl2::SdlWindow::PreferOffscreenWhenNoDisplay();
    platform::sdl2::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    Graphics graphics;
    if (!graphics.Open(ws, err)) return kExitCannotStart;
    platform::gl::GlRenderer& renderer = *graphics.renderer;
    if (!renderer.UseOffscreenTarget(width, height)) {
        err << "chamber-run: cannot make a " << width << "x" << height << " offscreen image\n";
        return kExitCannotStart;
    }
    engine::Screen::SetResolution(
        kScreenWidth, static_cast<int>(std::lround(static_cast<double>(kScreenWidth) * height / width)));

    GameSession session;
    if (auto status = session.Start(options, err)) return *status;
    engine::Engine& engine = session.engine();
    SoundRecorder* sound = nullptr;
    if (!options.soundOutFile.empty() && !(sound = SoundRecorder::Install(engine, options.soundOutFile, err)))
        return kExitCannotStart;
    constexpr float kDt = 1.f / 60.f;
    for (int i = 0; i < options.frames; ++i) {
        engine.Tick(kDt);
        // Every frame is gathered (trails keep their points), only the last one drawn.
        if (i + 1 < options.frames) renderer.Gather(engine, width, height);
    }
    renderer.Render(engine, width, height);
    std::vector<std::uint8_t> rgba;
    if (!renderer.ReadPixels(width, height, rgba) || !WritePng(options.screenshotFile, width, height, rgba)) {
        err << "chamber-run: cannot write " << options.screenshotFile << "\n";
        engine.NotifyQuit();
        return kExitCannotStart;
    }
    const engine::FrameStats& s = renderer.stats();
    out << "wrote " << options.screenshotFile << " (" << width << "x" << height << ", frame " << options.frames
        << ", " << s.drawCalls << " draw calls, " << s.instances << " meshes, " << s.culled << " culled)\n";
    engine.NotifyQuit();
    const bool soundWritten = !sound || sound->Finish(err);
    return session.Finish(err) && soundWritten ? kExitPlayed : kExitCannotStart;
}

}  // namespace app
