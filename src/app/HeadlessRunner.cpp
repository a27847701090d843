#include "app/HeadlessRunner.h"

#include <optional>

#include "app/EventTrace.h"
#include "app/RunStart.h"
#include "app/replay/RunInput.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"
#include "game/levels/LevelManager.h"

namespace app {
namespace {

using GameAssets::Scripts::Level::LevelManager;

// True once the main scene or its level is known not to start. Both have said why on
// standard error already (the scene loader and the level loader report even with the
// log switched off), so this only decides the exit status.
bool StartFailed(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    if (!scenes.GetSceneByBuildIndex(0)) return !scenes.HasPending();
    // Looked up without Instance(), whose first call belongs to the game.
    LevelManager* manager = engine.FindObjectOfType<LevelManager>();
    return manager && manager->levelLoader && !manager->levelLoader->startError().empty();
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Engine engine;
    // Declared after the engine, so its player and recorder go first. The script is read
    // before anything starts, so a bad one costs no game start.
    RunInput input;
    if (!input.Open(options, err)) return kExitUsage;
    // The headless screen, whatever an earlier run in this process left, unless the
    // script was made on another.
    engine::Screen::Reset();
    input.ApplyScreen();
    if (options.safeArea) {
        // In place of the display's, which a window would report.
        const auto [x, y, w, h] = *options.safeArea;
        engine::Screen::SetSafeArea(
            engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
    }
    EventTrace trace(engine, out);
    trace.SetEnabled(options.traceEvents);

    if (!StartFromOptions(engine, input.Seeded(options), err)) return kExitBadContent;
    input.Attach(engine.Service<engine::Input>());

    constexpr float kDt = 1.f / 60.f;
    for (int i = 0; i < options.frames; ++i) {
        engine.Tick(kDt);
        if (StartFailed(engine)) {
            out.flush();
            input.Finish(err);
            return kExitCannotStart;
        }
    }
    // The run ends the way an application does: what was saved is checkpointed.
    engine.NotifyQuit();
    out.flush();
    return input.Finish(err) ? kExitPlayed : kExitCannotStart;
}

}  // namespace app
