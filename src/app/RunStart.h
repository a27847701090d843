#pragma once
// RunStart: the first steps every run of the game takes from its command line, whatever
// it then drives (headless frames, the window, a screenshot): reading the input script,
// and starting the game from the content and the save, each saying on `err` why not.
#include <ostream>

#include "app/CommandLine.h"

#include "engine/input/InputScript.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// True when there is no script to read or it was read; its positions are checked on
// `runScreen` unless it names its own screen.
[[nodiscard]] bool ReadInputScript(const Options& options, engine::InputScript& script, std::ostream& err,
                                   engine::ScreenSize runScreen);
// True when the main scene is on its way; otherwise the content's errors, one a line.
[[nodiscard]] bool StartFromOptions(engine::Engine& engine, const Options& options, std::ostream& err);

}  // namespace app
