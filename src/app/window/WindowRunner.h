#pragma once
// WindowRunner: the game in a window, played by a person: fixed 1/60 s frames as a
// headless run has, paced to real time (the display's refresh where the driver waits for
// it, a sleep otherwise), quit by the close button or Ctrl+Q. With --watch a saved
// content file reloads the level now played; an error in it shows over the game.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// Exit status 1 (with one line saying so) when there is no display or no GL context.
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
