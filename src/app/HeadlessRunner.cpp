#include "app/HeadlessRunner.h"

#include <optional>
#include <vector>

#include "app/EventTrace.h"
#include "app/RunStart.h"
#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/ProgressReport.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/ui/Screen.h"

namespace app {

int RunHeadless(const Options& given, std::ostream& out, std::ostream& err) {
    // The script is read before anything starts, so a bad one costs no game start.
    engine::InputScript script;
    if (!ReadInputScript(given, script, err)) return kExitUsage;

    // The process-wide generator is seeded at every start, so a run repeats whatever ran
    // before it in the same process.
    Options options = given;
    if (!options.seed) options.seed = engine::Random::kDefaultSeed;

    engine::Engine engine;
    if (options.safeArea) {
        // In place of the display's, which a window would report.
        const auto [x, y, w, h] = *options.safeArea;
        engine::Screen::SetSafeArea(
            engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
    }
    EventTrace trace(engine, out);
    trace.SetEnabled(options.traceEvents);

    if (!StartFromOptions(engine, options, err)) return kExitBadContent;
    // Declared after the engine's services are up and destroyed before the engine.
    std::optional<engine::InputScriptPlayer> player;
    if (!options.inputFile.empty()) player.emplace(engine.Service<engine::Input>(), std::move(script));

    PlayPlan plan;
    plan.autoplay = options.autoplay;
    plan.buy = options.buy;
    plan.levels = options.levels;
    plan.frames = options.levels > 0 && !options.framesGiven ? kDefaultFramesPerLevel : options.frames;
    const bool report = options.autoplay || options.levels > 0;
    std::vector<LevelResult> played;
    const PlayEnd end = PlayLevels(engine, trace, plan, [&](const LevelResult& r) {
        played.push_back(r);
        if (!report) return;
        out << (options.json ? ProgressReport::Json(r) : ProgressReport::Line(r)) << "\n";
        out.flush();  // a long run shows each level as it ends
    });
    if (end == PlayEnd::CannotStart) {
        out.flush();
        return kExitCannotStart;
    }
    // The run ends the way an application does: what was saved is checkpointed.
    engine.NotifyQuit();
    if (report) {
        out << (options.json ? ProgressReport::SummaryJson(played) : ProgressReport::SummaryLine(played)) << "\n";
    }
    out.flush();
    if (options.levels > 0)
        for (const LevelResult& r : played)
            if (!r.won) return kExitLevelLost;
    return kExitPlayed;
}

}  // namespace app
