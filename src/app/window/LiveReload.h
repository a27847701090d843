#pragma once
// LiveReload: --watch. A few times a second it looks at the content files; when one was
// saved, it starts a fresh session from the content as it is now, which plays the level
// now played (the progression is in the save) with the main scene, the level, the
// templates and the assets all read again. A session that cannot start (a file with an
// error) is dropped and the running one plays on; the error goes to the terminal at
// once and stays on the screen until a later save loads.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/window/ContentWatcher.h"
#include "app/window/GameSession.h"

namespace app {

class LiveReload {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLookEvery{250};

    LiveReload(const Options& options, std::ostream& err);

    // The session to play from now on when a save loaded (the running one's save file
    // handed over to it), or null: nothing changed, or the content has an error.
    std::unique_ptr<GameSession> Poll(Clock::time_point now, GameSession& running);

    // What the screen shows while the content has an error, one line each; empty when none.
    const std::vector<std::string>& errorLines() const { return errorLines_; }

private:
    Options options_;
    std::ostream& err_;
    std::string contentRoot_;
    ContentWatcher watcher_;
    Clock::time_point nextLook_{};
    std::vector<std::string> errorLines_;
};

}  // namespace app
