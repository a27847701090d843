#pragma once
// LogController: the start-up switch that silences the engine's log for the rest of the
// run, so that messages of a shipped build go nowhere.
namespace engine {
class Engine;
}

namespace CorvelFramework {

class LogController {
public:
    // Logs "Setting up logs", then switches the engine log off.
    static void SetupLogging();

    // Runs SetupLogging right after the first scene of `engine` has finished loading
    // (its objects created and enabled), once per engine however often it is installed;
    // the listener then removes itself. Messages logged while that first scene is
    // created are still written.
    static void InstallOnFirstSceneLoad(engine::Engine& engine);
};

}  // namespace CorvelFramework
