#pragma once
// MapCommand: `chamber-run map LEVEL --png FILE [--autoplay] [--seed N] [--scale N]`.
// Loads the level as the game does and draws it seen from above as a PNG: the track
// with a ruler, every object in its kind's colour and shape with its value or health,
// the chapter's colours and a legend; with --autoplay the bot plays it once and its
// path, its knock-backs and where it lost are drawn too. One line on standard output
// says what was drawn.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "map". Returns the exit status: 0 when the picture was
// written, 2 for a wrong command line (an unknown level too) or content that cannot
// load, 1 when the level cannot start or the file cannot be written.
int RunMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* MapUsage();

}  // namespace app
