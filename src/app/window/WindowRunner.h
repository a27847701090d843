#pragma once
// WindowRunner: the game in a window, played by a person: real frame times through the
// engine's fixed-step loop, paced to the target frame rate (the display's refresh where
// the driver waits for it, a sleep otherwise), quit by the close button or Ctrl+Q.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// Exit status 1 (with one line saying so) when there is no display or no GL context.
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
