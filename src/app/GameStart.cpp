#include "app/GameStart.h"

#include "app/GameTypes.h"
#include "data/ContentLoader.h"
#include "data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/publisher/LogController.h"

namespace app {

std::string DefaultContentDir() { return CHAMBER_CONTENT_DIR; }

std::optional<std::string> StartGame(engine::Engine& engine, const StartSettings& settings) {
    auto& resources = engine.Service<data::Resources>();
    RegisterGameTypes(resources.registry());

    if (!settings.inMemoryStore) {
        std::filesystem::path dir = settings.saveDir.empty() ? engine::KeyValueStore::DefaultSaveDir()
                                                             : std::filesystem::path(settings.saveDir);
        engine.Service<engine::Prefs>().Use(engine::KeyValueStore::Open(dir / engine::KeyValueStore::kFileName));
    }
    if (settings.seed) engine::Random::InitState(*settings.seed);

    const std::string root = settings.contentDir.empty() ? DefaultContentDir() : settings.contentDir;
    if (auto error = data::ContentLoader::Load(engine, root)) return error->ToString();
    if (engine.scenes().sceneCountInBuildSettings() == 0)
        return root + "/build.json: the build lists no scenes; position 0 must be the main scene \"Game\"";

    if (settings.silenceLogAfterStart) CorvelFramework::LogController::InstallOnFirstSceneLoad(engine);
    engine.scenes().LoadScene(0, engine::LoadSceneMode::Single);
    return std::nullopt;
}

}  // namespace app
