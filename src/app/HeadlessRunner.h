#pragma once
// HeadlessRunner: the game without a window, at fixed 1/60 s frames, for people and
// scripts that want to watch the loop ("frame 3: LevelLoaded").
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// Exit statuses (a usage error of the command line is 2 as well).
inline constexpr int kExitPlayed = 0;       // every frame ran, the level started or was still loading
inline constexpr int kExitCannotStart = 1;  // the main scene or its level cannot start
inline constexpr int kExitBadContent = 2;   // a content file is broken; nothing ran

// Returns the process exit code.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
