#pragma once
// A scripted screenshot run with --screen-json on a given screen: the options it ran
// with (its save folder among them) and the frame's dump, read back. A run that fails
// says why and gives a dump that is not an object. RunScreenDumps dumps several frames
// of one run (--screen-json-frames), optionally from a chosen level.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <vector>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/window/ScreenshotRunner.h"
#include "engine/ui/Screen.h"
#include "support/TempFolder.h"

namespace support {

struct ScreenDumpRun {
    app::Options options;
    nlohmann::json dump;
};

// A screenshot run of `script` on a screen of that size, saving in the folder's "save",
// its picture and dump beside it.
inline app::Options ScreenshotOptions(const TempFolder& folder, const std::string& script, int width, int height,
                                      const std::optional<std::array<int, 4>>& safeArea) {
    app::Options options;
    options.saveDir = folder.Path("save");
    options.inputFile = folder.Write("play.txt", script);
    options.screenshotFile = folder.Path("shot.png");
    options.screenJsonFile = folder.Path("shot.json");
    options.width = width;
    options.height = height;
    options.safeArea = safeArea;
    return options;
}

inline void RunScreenshotOf(const app::Options& options) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunScreenshot(options, out, err), 0) << err.str();
    engine::Screen::Reset();
}

inline ScreenDumpRun RunScreenDump(const TempFolder& folder, const std::string& script, int frames, int width,
                                   int height, const std::optional<std::array<int, 4>>& safeArea) {
    ScreenDumpRun run;
    app::Options& options = run.options;
    options = ScreenshotOptions(folder, script, width, height, safeArea);
    options.frames = frames;
    RunScreenshotOf(options);
    std::ifstream in(options.screenJsonFile);
    run.dump = nlohmann::json::parse(in, nullptr, false);
    return run;
}

struct ScreenDumpsRun {
    app::Options options;
    std::map<int, nlohmann::json> dumps;  // by frame; a dump that cannot be read is not an object
};

// `frames` rising, the last one the run's last frame; `level` 0 plays from the save in
// the folder's "save" (a save there is kept: a test may write one first).
inline ScreenDumpsRun RunScreenDumps(const TempFolder& folder, const std::string& script, const std::vector<int>& frames,
                                     int width, int height, const std::optional<std::array<int, 4>>& safeArea,
                                     int level = 0) {
    ScreenDumpsRun run;
    app::Options& options = run.options;
    options = ScreenshotOptions(folder, script, width, height, safeArea);
    options.screenJsonFrames = frames;
    options.frames = frames.empty() ? 1 : frames.back();
    options.level = level;
    RunScreenshotOf(options);
    for (int frame : frames) {
        std::ifstream in(app::FrameDumpFile(options.screenJsonFile, frame));
        run.dumps[frame] = nlohmann::json::parse(in, nullptr, false);
    }
    return run;
}

}  // namespace support
