/*
 * Brings the engine up in a fixed order: types and content rules go to the resources, the save
 * store and seed are set, the content is loaded and its scenes checked, and the main scene is
 * requested last. Loading relies on the registered types and rules, and moving the start level
 * relies on both the loaded level table and the chosen store. The first step that fails returns
 * its text at once, so no scene is requested, though the store and seed already set stay as they
 * are.
 */
#include "app/GameStart.h"

#include "app/GameContentRules.h"
#include "app/GameTypes.h"
#include "data/ContentLoader.h"
#include "data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/levels/GameLevelSystem.h"
#include "game/publisher/LogController.h"

namespace app {

StartSettings FreshInMemory(int startLevel) {
    StartSettings settings;
    settings.inMemoryStore = true;
    settings.startLevel = startLevel;
    return settings;
}

std::string DefaultContentDir() { return CHAMBER_CONTENT_DIR; }

namespace {

using GameAssets::Scripts::Level::GameLevelSystem;

// Moves the stored position to the `level`-th level (from 1) over all chapters in order.
std::optional<std::string> PlaceAtLevel(engine::Engine& engine, int level) {
    // The level table is itself a content asset, so this finds one only after the content has
    // loaded. With several tables the first is used.
    const std::vector<GameLevelSystem*> systems = engine.Service<data::Resources>().LoadAllAssets<GameLevelSystem>();
    if (systems.empty()) return std::string("--level: the content has no level table (GameLevelSystem)");
    GameLevelSystem& system = *systems.front();
    // Counts the levels still to skip, from 0. With chapters of 3 and 4 levels, level 5 starts
    // with 4 left; the first chapter takes 3, and the 1 left gives SetLevel(1, 1), the second
    // level of the second chapter. An empty chapter is passed over, as 0 is never below its count
    // of 0.
    int left = level - 1;
    for (int chapter = 0; chapter < static_cast<int>(system.levels.size()); ++chapter) {
        const int count = static_cast<int>(system.levels[chapter].levels.size());
        if (left < count) {
            system.SetLevel(chapter, left);
            return std::nullopt;
        }
        left -= count;
    }
    return "--level " + std::to_string(level) + ": the build has " + std::to_string(system.TotalLevelCount()) +
           " levels";
}

}  // namespace

std::optional<std::string> StartGame(engine::Engine& engine, const StartSettings& settings) {
    auto& resources = engine.Service<data::Resources>();
    RegisterGameTypes(resources.registry());
    AddGameContentRules(resources.rules());

    if (!settings.inMemoryStore) {
        std::filesystem::path dir = settings.saveDir.empty() ? engine::KeyValueStore::DefaultSaveDir()
                                                             : std::filesystem::path(settings.saveDir);
        engine.Service<engine::Prefs>().Use(engine::KeyValueStore::Open(dir / engine::KeyValueStore::kFileName));
    }
    // Always, on this engine's own generator (whichever engine is current).
    engine.random().Seed(settings.seed.value_or(engine::Random::kDefaultSeed));

    const std::string root = settings.contentDir.empty() ? DefaultContentDir() : settings.contentDir;
    if (auto error = data::ContentLoader::Load(engine, root)) return error->ToString();
    // Every scene once, so a level that cannot play stops the start, not the play.
    if (std::vector<data::LoadError> errors = data::ContentLoader::CheckScenes(engine); !errors.empty()) {
        std::string lines;
        // Newlines go between errors only, with none at the end; StartFromOptions splits the text
        // on them again.
        for (const data::LoadError& e : errors) lines += (lines.empty() ? "" : "\n") + e.ToString();
        return lines;
    }

    // Zero or a negative number leaves the stored position alone.
    if (settings.startLevel > 0)
        if (auto error = PlaceAtLevel(engine, settings.startLevel)) return error;

    if (settings.silenceLogAfterStart) CorvelFramework::LogController::InstallOnFirstSceneLoad(engine);
    engine.scenes().LoadScene(0, engine::LoadSceneMode::Single);
    return std::nullopt;
}

}  // namespace app
