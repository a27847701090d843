#pragma once
// HeadlessRunner: the game without a window, at fixed 1/60 s frames, for people and
// scripts that want to watch the loop ("frame 3: LevelLoaded") or have the bot play it
// level by level ("Level 1 (chapter 1): won in 38.5 s, +21 $, 388 shots, 4 gates").
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// Exit statuses (a usage error of the command line is 2 as well).
inline constexpr int kExitPlayed = 0;       // every frame ran; with levels: every level was won
inline constexpr int kExitCannotStart = 1;  // the main scene or its level cannot start
inline constexpr int kExitLevelLost = 1;    // with levels: one was lost
inline constexpr int kExitBadContent = 2;   // a content file is broken; nothing ran

// The cap of game frames per level when --levels is given without --frames: 3 minutes,
// several times the longest level.
inline constexpr int kDefaultFramesPerLevel = 3 * 60 * 60;

// Returns the process exit code.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
