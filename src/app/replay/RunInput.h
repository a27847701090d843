#pragma once
// RunInput: the input side of one run: the input script it plays (--input), the
// recording it writes (--record), and what both carry so a replay plays as the run did:
// the seed and the screen. The seed of a run is --seed when given, else the script's,
// else the engine's default seed; the recording writes the one the run used. Positions
// stay in the pixels of the screen the run had, which the script names: a replay plays
// on that same screen instead of scaling the positions to its own, so every layout,
// hit test and drag comes out exactly as it was.
#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {
class Input;
}

namespace app {

// The command that plays a recording of a run with `options` back as the run played:
// the content it ran on and how long it ran, `frames` frames or its levels (the seed,
// the screen and the safe area are in the recording).
std::string ReplayCommand(const Options& options, int frames);

class RunInput {
public:
    RunInput() = default;
    RunInput(const RunInput&) = delete;
    RunInput& operator=(const RunInput&) = delete;

    // Reads the script and opens the recording; false after saying why on `err`.
    [[nodiscard]] bool Open(const Options& options, std::ostream& err);

    std::uint64_t seed() const { return seed_; }
    // The options with the run's seed filled in, to start the game from.
    Options Seeded(const Options& options) const;
    // The run's screen: --size, else the one the script was made on, else 1080 x 1920;
    // its safe area: --safe-area, else the script's, else the whole screen. Open refuses
    // a --size or --safe-area that differs from what the script names.
    engine::ScreenSize screen() const { return screen_; }
    // Sets the screen and its safe area on the engine's Screen.
    void ApplyScreen() const;
    // Plays and records through `input`; the Input must outlive this object.
    void Attach(engine::Input& input);
    // Writes out the recording; false after saying why when it did not reach the file.
    [[nodiscard]] bool Finish(std::ostream& err);

private:
    [[nodiscard]] bool SettleScreen(const Options& options, engine::ScreenSize given, std::ostream& err);

    std::string recordFile_;
    engine::ScreenSize screen_ = engine::InputScript::kDefaultScreen;
    std::optional<engine::Rect> safeArea_;
    std::uint64_t seed_ = 0;
    engine::InputScript script_;
    engine::InputScriptSetup setup_;
    bool hasScript_ = false;
    std::ofstream file_;
    std::optional<engine::InputScriptPlayer> player_;
    std::optional<engine::InputRecorder> recorder_;
    std::optional<Options> replayOptions_;  // a window's run: its replay command goes last
};

}  // namespace app
