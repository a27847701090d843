#include "app/autoplay/LevelPlay.h"

#include <optional>

#include "app/EventTrace.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/LevelRecorder.h"
#include "app/autoplay/ProgressReport.h"
#include "engine/loop/Engine.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelManager.h"

namespace app {

using GameAssets::Scripts::Level::LevelManager;

bool StartFailed(engine::Engine& engine, engine::Ref<LevelManager>& manager) {
    engine::SceneManager& scenes = engine.scenes();
    if (!scenes.GetSceneByBuildIndex(0)) return !scenes.HasPending();
    // Looked up without Instance(), whose first call belongs to the game; kept until the
    // main scene reloads, since a search of the scene every frame costs more than a frame.
    if (!manager) manager = engine::Ref<LevelManager>(engine.FindObjectOfType<LevelManager>());
    const LevelManager* m = manager.Get();
    return m && m->levelLoader && !m->levelLoader->startError().empty();
}

PlayEnd PlayLevels(engine::Engine& engine, EventTrace& trace, const PlayPlan& plan,
                   const std::function<void(const LevelResult&)>& onLevel) {
    LevelRecorder recorder(engine);
    trace.SetListener(&LevelRecorder::OnEvent, &recorder);
    std::optional<AutoplayBot> bot;
    if (plan.autoplay) bot.emplace(engine, plan.buy, plan.skill, plan.seed);
    const TrackView* track = bot ? &bot->track() : nullptr;

    constexpr float kDt = 1.f / 60.f;
    std::size_t told = 0;
    PlayEnd end = PlayEnd::Played;
    engine::Ref<LevelManager> manager;
    // After the last level the player (the bot, or the script's recorded taps) still
    // presses the panel's button, so the save holds what a player leaves behind (the next
    // level after a win, the same after a loss) and a second run goes on from there. The
    // wait ends when that level has loaded, or after ten seconds when nobody presses.
    constexpr int kSettleFrames = 10 * 60;
    int loadsAtLastEnd = -1, settleFrames = 0;
    for (int frame = 0;; ++frame) {
        if (plan.levels == 0 && frame >= plan.frames) break;
        if (plan.levels > 0 && static_cast<int>(recorder.results().size()) >= plan.levels) {
            if (loadsAtLastEnd < 0) loadsAtLastEnd = recorder.levelsLoaded();
            if (recorder.levelsLoaded() > loadsAtLastEnd || ++settleFrames > kSettleFrames) break;
        }
        if (plan.levels > 0 && recorder.framesSinceLastEnd() > plan.frames) {
            recorder.GiveUp(track, "no end within " + ProgressReport::Number(plan.frames * kDt) + " s");
            onLevel(recorder.results().back());
            break;
        }
        engine.Tick(kDt);
        if (StartFailed(engine, manager)) {
            end = PlayEnd::CannotStart;
            break;
        }
        recorder.Sample(track);
        if (plan.afterFrame) plan.afterFrame();
        bool done = false;
        for (; told < recorder.results().size(); ++told) {
            onLevel(recorder.results()[told]);
            done = done || (plan.enough && plan.enough(recorder.results()[told]));
        }
        if (done) break;
    }
    trace.SetListener(nullptr, nullptr);
    return end;
}

}  // namespace app
