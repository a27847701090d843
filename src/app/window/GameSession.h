#pragma once
// GameSession: the game as the window and the screenshot run it: an engine started from
// the content and the save, and an optional input script (taps reach buttons through the
// engine's input).
#include <optional>
#include <ostream>

#include "app/CommandLine.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/loop/Engine.h"

namespace app {

class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the input script (if any) and starts the game. Returns the exit status when
    // it cannot start (and has said why on `err`), nothing when it is on its way.
    std::optional<int> Start(const Options& options, std::ostream& err);

    engine::Engine& engine() { return engine_; }

private:
    // First: destroyed last, after what hangs on its services.
    engine::Engine engine_;
    std::optional<engine::InputScriptPlayer> player_;
};

}  // namespace app
