#include "game/publisher/LogController.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace CorvelFramework {
namespace {

// Main thread only, like scene loading.
bool g_loggingSetUp = false;

}  // namespace

void LogController::SetupLogging() {
    engine::Log::Info("Setting up logs");
    engine::Log::SetEnabled(false);
}

void LogController::InstallOnFirstSceneLoad(engine::Engine& engine) {
    if (g_loggingSetUp) return;
    // The listener learns its own id only after it is added.
    auto id = std::make_shared<int>(0);
    engine::SceneManager& scenes = engine.scenes();
    *id = scenes.AddSceneLoadedListener([&scenes, id](engine::Scene&, engine::LoadSceneMode) {
        if (!g_loggingSetUp) {
            g_loggingSetUp = true;
            SetupLogging();
        }
        // Last: nothing of this callback is touched once it is removed.
        scenes.RemoveSceneLoadedListener(*id);
    });
}

}  // namespace CorvelFramework
