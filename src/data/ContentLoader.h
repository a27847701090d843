#pragma once
// ContentLoader: reads content/build.json, the game's table of contents:
//   {"scenes": ["Game", "Level1"], "layers": {"0": "Default", "3": "Gate"}, "tags": ["Player"]}
// ("layers" may also be a list, index = position, "" for unnamed). It fills the engine's
// build list in order (each entry builds content/scenes/<Name>.scene.json when loaded),
// the layer names and the tag list objects are checked against, after the game's build
// rules (see ContentRules). Nothing is changed when the file has an error.
#include <optional>
#include <string>
#include <vector>

#include "data/LoadError.h"

namespace engine {
class Engine;
}

namespace data {

class ContentLoader {
public:
    // Uses the content root of the engine's Resources.
    [[nodiscard]] static std::optional<LoadError> Load(engine::Engine& engine);
    // Sets the content root first.
    [[nodiscard]] static std::optional<LoadError> Load(engine::Engine& engine, std::string contentRoot);
    // Builds every scene of the build list once, with nothing brought alive, and returns
    // every error found (the content rules included): a level that cannot play is found
    // at start-up, not when play reaches it.
    [[nodiscard]] static std::vector<LoadError> CheckScenes(engine::Engine& engine);
};

}  // namespace data
