#include "app/replay/RunInput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/RunStart.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {

// `word` as one word of a POSIX shell's command line.
std::string ShellWord(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789_-+=./:,@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ReplayCommand(const Options& options, int frames) {
    std::string command = "chamber-run --headless";
    if (!options.contentDir.empty()) command += " --content " + ShellWord(options.contentDir);
    if (options.level > 0) command += " --level " + std::to_string(options.level);
    if (options.levels > 0) command += " --levels " + std::to_string(options.levels);
    if (options.levels == 0 || options.framesGiven) command += " --frames " + std::to_string(frames);
    return command + " --input <this file>";
}

bool RunInput::Open(const Options& options, std::ostream& err) {
    if (!ReadInputScript(options, script_, err)) return false;
    hasScript_ = !options.inputFile.empty();
    setup_ = script_.setup();
    seed_ = options.seed ? *options.seed : setup_.seed.value_or(engine::Random::kDefaultSeed);
    if (options.recordFile.empty()) return true;

    std::error_code ec;
    if (hasScript_ && std::filesystem::equivalent(options.inputFile, options.recordFile, ec)) {
        // Writing would empty the script before it has played.
        err << "chamber-run: --record and --input name the same file '" << options.recordFile << "'\n";
        return false;
    }
    file_.open(options.recordFile, std::ios::binary | std::ios::trunc);
    if (!file_) {
        err << "chamber-run: cannot write the recording '" << options.recordFile << "': " << std::strerror(errno)
            << "\n";
        return false;
    }
    recordFile_ = options.recordFile;
    file_ << "# recorded by chamber-run " << Version() << "; play it back with";
    if (options.headless || !options.screenshotFile.empty()) {
        file_ << ": " << ReplayCommand(options, options.frames) << "\n";
    } else {
        // A window plays until it is closed: the frames to replay are known at the end.
        replayOptions_ = options;
        file_ << " the command on its last line\n";
    }
    return true;
}

Options RunInput::Seeded(const Options& options) const {
    Options seeded = options;
    seeded.seed = seed_;
    return seeded;
}

void RunInput::ApplyScreen() const {
    if (setup_.screen) engine::Screen::SetResolution(setup_.screen->width, setup_.screen->height);
    if (setup_.safeArea) engine::Screen::SetSafeArea(*setup_.safeArea);
}

void RunInput::Attach(engine::Input& input) {
    if (hasScript_) player_.emplace(input, std::move(script_));
    if (file_.is_open()) recorder_.emplace(input, file_, seed_);
}

bool RunInput::Finish(std::ostream& err) {
    if (!file_.is_open()) return true;
    const bool recorded = !recorder_ || recorder_->good();
    const int frames = recorder_ ? recorder_->lastFrame() : 0;
    recorder_.reset();
    if (replayOptions_)
        file_ << "# " << frames << " frames played; play it back with: " << ReplayCommand(*replayOptions_, frames)
              << "\n";
    file_.close();
    if (recorded && !file_.fail()) return true;
    err << "chamber-run: the recording '" << recordFile_ << "' could not be written whole\n";
    return false;
}

}  // namespace app
