/*
 * Carries the script, seed and recording of one run from its start to its end. Open must come
 * first, since Seeded, ApplyScreen and Attach all use what it found. Attach then ties the player
 * and recorder to the input, and Finish closes the recording.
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

bool RunInput::Open(const Options& options, std::ostream& err) {
    if (!ReadInputScript(options, script_, err)) return false;
    hasScript_ = !options.inputFile.empty();
    // Kept apart from the script because Attach moves script_ away.
    setup_ = script_.setup();
    seed_ = options.seed ? *options.seed : setup_.seed.value_or(engine::Random::kDefaultSeed);
    if (options.recordFile.empty()) return true;

    std::error_code ec;
    // Compares the files themselves, so "a.txt" and "./a.txt" match. A recording that does not
    // exist yet gives false, and `ec` keeps that from throwing.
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
    file_ << "# recorded by chamber-run " << Version()
          << "; play it back with: chamber-run --headless --input <this file>\n";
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

// Call it once, as the script is moved into the player. With both files given, the replay is
// itself recorded.
void RunInput::Attach(engine::Input& input) {
    if (hasScript_) player_.emplace(input, std::move(script_));
    if (file_.is_open()) recorder_.emplace(input, file_, seed_);
}

bool RunInput::Finish(std::ostream& err) {
    if (!file_.is_open()) return true;
    // Read before the reset destroys the recorder, which must let go while file_ is still open.
    // fail() is asked after close(), which can itself fail on the last buffered text.
    const bool recorded = !recorder_ || recorder_->good();
    recorder_.reset();
    file_.close();
    if (recorded && !file_.fail()) return true;
    err << "chamber-run: the recording '" << recordFile_ << "' could not be written whole\n";
    return false;
}

}  // namespace app
