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
    bool inMemoryStore = false;    // a fresh save that touches no disk (tests, balance, --level)
    bool silenceLogAfterStart = true;
    std::optional<unsigned long long> seed;
    // 1 or more: the run starts on this level of the build's order (counted from 1 over
    // every chapter), written into the save before the main scene loads.
    int startLevel = 0;
};

// Returns why the content cannot play, one line per error (each names its file, object,
// field, line and column), or nothing when the main scene is on its way.
[[nodiscard]] std::optional<std::string> StartGame(engine::Engine& engine, const StartSettings& settings);

// A fresh in-memory save on the default seed, started on `startLevel` (0: where a fresh
// save starts): how benchmarks and tests start the shipped game headless.
StartSettings FreshInMemory(int startLevel = 0);

std::string DefaultContentDir();

}  // namespace app
