#pragma once
// ErrorOverlay: the content's errors drawn over the game from the top-left, for the
// frame being made; a line longer than the screen is wide wraps at its spaces, and a
// few screen lines at most are shown (the terminal has them all).
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

void ShowErrorOverlay(engine::Engine& engine, const std::vector<std::string>& lines);

}  // namespace app
