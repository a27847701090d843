#pragma once
// GameStart: brings a fresh engine up as the game: the game's types, the content
// folder, the save store, the seed, the start-up log switch, then the main scene
// (build position 0), which loads at the start of the next frame.
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct StartSettings {
    std::string contentDir;        // empty: the content folder the build was made from
    std::string saveDir;           // empty: the default save folder
    bool inMemoryStore = false;    // tests: nothing touches the disk
    bool silenceLogAfterStart = true;
    std::optional<unsigned long long> seed;
};

// Returns why the content cannot play, one line per error (each names its file, object,
// field, line and column), or nothing when the main scene is on its way.
[[nodiscard]] std::optional<std::string> StartGame(engine::Engine& engine, const StartSettings& settings);

std::string DefaultContentDir();

}  // namespace app
