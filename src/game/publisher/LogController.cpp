#include "game/publisher/LogController.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace CorvelFramework {
namespace {

// Whether an engine's switch is installed or has run: kept by the engine, so that every
// run (a second engine of the same process, a replay) is silenced like the first.
struct LogSwitchState {
    explicit LogSwitchState(engine::Engine&) {}
    bool installed = false;
};

}  // namespace

void LogController::SetupLogging() {
    engine::Log::Info("Setting up logs");
    engine::Log::SetEnabled(false);
}

void LogController::InstallOnFirstSceneLoad(engine::Engine& engine) {
    LogSwitchState& state = engine.Service<LogSwitchState>();
    if (state.installed) return;
    state.installed = true;
    // The listener learns its own id only after it is added.
    auto id = std::make_shared<int>(0);
    engine::SceneManager& scenes = engine.scenes();
    *id = scenes.AddSceneLoadedListener([&scenes, id](engine::Scene&, engine::LoadSceneMode) {
        SetupLogging();
        // Last: nothing of this callback is touched once it is removed.
        scenes.RemoveSceneLoadedListener(*id);
    });
}

}  // namespace CorvelFramework
