#include "app/window/ScreenshotRunner.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/SoundRecorder.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/image/PngFile.h"
#include "app/window/ScreenDump.h"
#include "engine/ui/Screen.h"

namespace app {

int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err) {
    GameSession session;
    if (auto status = session.Start(options, err)) return *status;
    // The image is the screen, pixel for pixel, when --size gives it; else half the
    // screen each way (rounded), a quarter of the pixels for the software renderer.
    const engine::ScreenSize screen = session.screen();
    const int width = options.width > 0 ? options.width : std::max(1, (screen.width + 1) / 2);
    const int height = options.height > 0 ? options.height : std::max(1, (screen.height + 1) / 2);
    platform::sdl2::SdlWindow::PreferOffscreenWhenNoDisplay();
    platform::sdl2::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    // A screenshot is drawn into a single-sampled offscreen image, so the same run gives
    // the same pixels on every driver: the hidden window needs no samples of its own.
    ws.samples = 0;
    Graphics graphics;
    const bool drawable = graphics.Open(ws, err);
    if (!drawable || !graphics.renderer->UseOffscreenTarget(width, height)) {
        if (drawable) err << "chamber-run: cannot make a " << width << "x" << height << " offscreen image\n";
        // Nothing ran; the recording, if any, is closed as it is.
        static_cast<void>(session.Finish(err));
        return kExitCannotStart;
    }
    platform::gl::GlRenderer& renderer = *graphics.renderer;

    engine::Engine& engine = session.engine();
    SoundRecorder* sound = nullptr;
    if (!options.soundOutFile.empty() && !(sound = SoundRecorder::Install(engine, options.soundOutFile, err)))
        return kExitCannotStart;
    // A dump of an earlier frame needs only the gathered frame, not its pixels.
    auto writeDump = [&](const std::string& file) {
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream << ScreenDumpJson(engine, renderer.lastDrawList(), width, height);
        stream.close();
        if (!stream) err << "chamber-run: cannot write " << file << "\n";
        return static_cast<bool>(stream);
    };
    constexpr float kDt = 1.f / 60.f;
    auto nextDump = options.screenJsonFrames.begin();
    for (int i = 0; i < options.frames; ++i) {
        engine.Tick(kDt);
        // Every frame is gathered (trails keep their points), only the last one drawn.
        if (i + 1 == options.frames) break;
        const bool dumpHere = nextDump != options.screenJsonFrames.end() && *nextDump == i + 1;
        renderer.SetRecordLayout(dumpHere);
        renderer.Gather(engine, width, height);
        if (dumpHere && !writeDump(FrameDumpFile(options.screenJsonFile, *nextDump++))) {
            engine.NotifyQuit();
            return kExitCannotStart;
        }
    }
    const bool dump = !options.screenJsonFile.empty();
    renderer.SetRecordLayout(dump);
    renderer.Render(engine, width, height);
    std::vector<std::uint8_t> rgba;
    if (!renderer.ReadPixels(width, height, rgba) || !WritePng(options.screenshotFile, width, height, rgba)) {
        err << "chamber-run: cannot write " << options.screenshotFile << "\n";
        engine.NotifyQuit();
        return kExitCannotStart;
    }
    // The last frame may be named among the earlier ones too: its dump is then in both files.
    const bool lastListed = nextDump != options.screenJsonFrames.end() && *nextDump == options.frames;
    if (dump && (!writeDump(options.screenJsonFile) ||
                 (lastListed && !writeDump(FrameDumpFile(options.screenJsonFile, options.frames))))) {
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
