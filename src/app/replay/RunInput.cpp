/*
 * Settles what a run plays with and keeps its recording. Open reads the script, fixes the screen,
 * the safe area and the seed, then opens the recording and writes its first comment line. Seeded
 * and ApplyScreen hand the settled values on, Attach puts the player and the recorder on an Input,
 * and Finish closes the recording. Open has to succeed before the others are called, since the
 * values they use are set there. Whether file_ is open is what tells Attach and Finish that the
 * run records.
 */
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
    // An empty word needs the quotes too: the search finds no odd character in it, so without the
    // first test it would vanish from the command line.
    const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789_-+=./:,@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the word closes them, adds an
    // escaped one and opens them again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ReplayCommand(const Options& options, int frames) {
    std::string command = "chamber-run --headless";
    if (!options.contentDir.empty()) command += " --content " + ShellWord(options.contentDir);
    if (options.level > 0) command += " --level " + std::to_string(options.level);
    if (options.levels > 0) command += " --levels " + std::to_string(options.levels);
    // Without a number of levels the frames are what ends the replay, so they are written even if
    // nobody gave them; next to --levels they appear only when --frames was given as well.
    if (options.levels == 0 || options.framesGiven) command += " --frames " + std::to_string(frames);
    return command + " --input <this file>";
}

bool RunInput::Open(const Options& options, std::ostream& err) {
    const bool sized = options.width > 0;
    const engine::ScreenSize given = sized ? engine::ScreenSize{options.width, options.height}
                                           : engine::InputScript::kDefaultScreen;
    if (!ReadInputScript(options, script_, err, given)) return false;
    hasScript_ = !options.inputFile.empty();
    // Copied out because Attach moves script_ into the player, while the setup is still read here
    // and in SettleScreen.
    setup_ = script_.setup();
    if (!SettleScreen(options, given, err)) return false;
    // Tests whether a seed is present, not its value, so an explicit seed of 0 still wins over the
    // script's.
    seed_ = options.seed ? *options.seed : setup_.seed.value_or(engine::Random::kDefaultSeed);
    if (options.recordFile.empty()) return true;

    std::error_code ec;
    // Compares the files themselves and not the spelling of the paths, so a link or "./a" against
    // "a" is caught. A recording that does not exist yet gives false through ec, and the run goes
    // on.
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

bool RunInput::SettleScreen(const Options& options, engine::ScreenSize given, std::ostream& err) {
    auto sizeText = [](engine::ScreenSize s) { return std::to_string(s.width) + " x " + std::to_string(s.height); };
    // The script's positions are in its screen's pixels: on another screen they would
    // land elsewhere, so a different --size is refused rather than played.
    if (setup_.screen && options.width > 0 && !(*setup_.screen == given)) {
        err << "chamber-run: --size " << options.width << "x" << options.height << " is not the "
            << sizeText(*setup_.screen) << " screen the input script '" << options.inputFile << "' plays on\n";
        return false;
    }
    // Set before the safe area is looked at, because the bounds check below measures against the
    // settled screen and not against `given`.
    screen_ = setup_.screen.value_or(given);
    safeArea_ = setup_.safeArea;
    if (!options.safeArea) return true;
    const auto [x, y, w, h] = *options.safeArea;
    const engine::Rect area(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                            static_cast<float>(h));
    const std::string text = std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                             std::to_string(h);
    // The sum x + w is never formed, so a very large w cannot overflow it. On a screen 1080 wide,
    // x 100 leaves 980: w 980 fits and w 981 is refused.
    if (w > screen_.width - x || h > screen_.height - y) {
        err << "chamber-run: --safe-area " << text << " is not inside the " << sizeText(screen_) << " screen\n";
        return false;
    }
    // Repeating the script's own area on the command line is accepted; only a different one is
    // refused.
    if (setup_.safeArea && *setup_.safeArea != area) {
        err << "chamber-run: --safe-area " << text << " is not the safe area the input script '" << options.inputFile
            << "' plays with\n";
        return false;
    }
    safeArea_ = area;
    return true;
}

Options RunInput::Seeded(const Options& options) const {
    Options seeded = options;
    seeded.seed = seed_;
    return seeded;
}

void RunInput::ApplyScreen() const {
    engine::Screen::SetResolution(screen_.width, screen_.height);
    if (safeArea_) engine::Screen::SetSafeArea(*safeArea_);
}

// Works once per Open: the script is moved into the player, so a second call would not have it to
// play. The recorder gets the settled seed, whichever source it came from.
void RunInput::Attach(engine::Input& input) {
    if (hasScript_) player_.emplace(input, std::move(script_));
    if (file_.is_open()) recorder_.emplace(input, file_, seed_);
}

bool RunInput::Finish(std::ostream& err) {
    if (!file_.is_open()) return true;
    // Both answers are read before the reset below destroys the recorder. A run that was never
    // attached counts as recorded, with 0 frames.
    const bool recorded = !recorder_ || recorder_->good();
    const int frames = recorder_ ? recorder_->lastFrame() : 0;
    // Gone before the last line is written, so nothing the recorder writes on its way out can
    // follow that line.
    recorder_.reset();
    if (replayOptions_)
        file_ << "# " << frames << " frames played; play it back with: " << ReplayCommand(*replayOptions_, frames)
              << "\n";
    // Closing flushes what is still buffered, so the stream is tested only afterwards; a full disk
    // may show up no earlier than here.
    file_.close();
    if (recorded && !file_.fail()) return true;
    err << "chamber-run: the recording '" << recordFile_ << "' could not be written whole\n";
    return false;
}

}  // namespace app
