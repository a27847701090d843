#pragma once
// HeadlessRunner: the game without a window, at fixed 1/60 s frames, for people and
// scripts that want to watch the loop ("frame 3: LevelLoaded").
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// Returns the process exit code.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
