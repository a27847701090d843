#pragma once
// CommandLine: the options of chamber-run, parsed the usual way (--name value or
// --name=value; short -h and -V).
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A wrong command line, as the usual tools say it (the help is then one option away).
inline constexpr int kExitUsage = 2;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = 600;            // headless: frames to run, at 60 per second of game time
    bool traceEvents = false;    // headless: one line per game-wide event
    std::string saveDir;         // empty: $CHAMBER_RUN_SAVE_DIR, then the XDG data folder
    std::string contentDir;      // empty: the content folder the build was made from
    std::optional<unsigned long long> seed;
    std::string inputFile;       // headless or screenshot: touches and keys from an input script
    std::string screenshotFile;  // render offscreen after `frames` frames and write this PNG
    std::string screenJsonFile;  // with the screenshot: what its frame shows, as JSON
    // with screenJsonFile: earlier frames (from 1, rising) dumped as well, each to the
    // file's name with "-N" before its extension
    std::vector<int> screenJsonFrames;
    std::string recordFile;      // write the run's input (and seed) here as an input script
    std::string soundOutFile;    // headless or screenshot: write what the mixer made as a WAV file
    bool watch = false;          // window: reload the level when a content file is saved
    // --size: the headless screen, the screenshot's screen and image, or the window's
    // size; 0: the default
    int width = 0;
    int height = 0;
    // headless or screenshot: the screen's safe area in pixels from the bottom-left
    // (x, y, width, height)
    std::optional<std::array<int, 4>> safeArea;
    // headless play by the bot and by the level
    bool autoplay = false;       // the bot plays, through the same input a person uses
    bool buy = false;            // the bot spends its money in the shop between levels
    std::string skill;           // the bot's skill by name ("perfect", "person"); empty: perfect
    int levels = 0;              // play this many levels (0: play `frames` frames)
    bool framesGiven = false;    // with levels, `frames` caps each level instead
    bool json = false;           // progress as one JSON object a line
    int level = 0;               // 1 or more: start on this level of the build's order
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is fine
};

// The screens runs are made on: portrait phones and tablets, 3:4 to 9:21, both ends in.
[[nodiscard]] bool IsPortraitScreen(int width, int height);

// The dump of frame `frame` beside `file`: "shot.json" gives "shot-600.json".
[[nodiscard]] std::string FrameDumpFile(const std::string& file, int frame);

[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();
const char* Version();

}  // namespace app
