#pragma once
// GameSession: the game as the window and the screenshot run it: an engine started from
// the content and the save, an optional input script (taps reach buttons through the
// engine's input) and an optional recording of the input.
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/CommandLine.h"
#include "app/replay/RunInput.h"
#include "engine/loop/Engine.h"

namespace app {

class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the input script (if any) and starts the game. Returns the exit status when
    // it cannot start (and has said why on `err`), nothing when it is on its way.
    [[nodiscard]] std::optional<int> Start(const Options& options, std::ostream& err);

    engine::Engine& engine() { return engine_; }
    // The screen the run plays on (see RunInput::screen).
    engine::ScreenSize screen() const { return input_.screen(); }
    // Writes out the recording, if any; false after saying why on `err`.
    [[nodiscard]] bool Finish(std::ostream& err) { return input_.Finish(err); }

    // Closes the save file, so that another session may own it (every value written is in
    // it already), and takes it back. Between the two the game must not run a frame.
    void ReleaseSave();
    void ReopenSave();

private:
    // First: destroyed last, after what hangs on its services.
    engine::Engine engine_;
    RunInput input_;
    std::filesystem::path releasedSave_;
};

}  // namespace app
