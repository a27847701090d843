#include "app/HeadlessRunner.h"

#include <vector>

#include "app/EventTrace.h"
#include "app/RunStart.h"
#include "app/SoundRecorder.h"
#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/ProgressReport.h"
#include "app/replay/RunInput.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/ui/Screen.h"

namespace app {

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Engine engine;
    // Declared after the engine, so its player and recorder go first. The script is read
    // before anything starts, so a bad one costs no game start. It also settles the
    // run's seed: the process-wide generator is seeded at every start, so a run repeats
    // whatever ran before it in the same process.
    RunInput input;
    if (!input.Open(options, err)) return kExitUsage;
    // The run's screen, whatever an earlier run in this process left.
    engine::Screen::Reset();
    input.ApplyScreen();
    EventTrace trace(engine, out);
    trace.SetEnabled(options.traceEvents);

    const Options seeded = input.Seeded(options);
    if (!StartFromOptions(engine, seeded, err)) return kExitBadContent;
    SoundRecorder* sound = nullptr;
    if (!options.soundOutFile.empty() && !(sound = SoundRecorder::Install(engine, options.soundOutFile, err)))
        return kExitCannotStart;
    input.Attach(engine.Service<engine::Input>());

    PlayPlan plan;
    plan.autoplay = options.autoplay;
    plan.buy = options.buy;
    if (!options.skill.empty()) BotSkill::FromName(options.skill, plan.skill);
    plan.seed = seeded.seed.value_or(engine::Random::kDefaultSeed);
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
        // The run fails either way; a recording that misses its file has said so on err.
        static_cast<void>(input.Finish(err));
        return kExitCannotStart;
    }
    // The run ends the way an application does: what was saved is checkpointed.
    engine.NotifyQuit();
    if (report) {
        out << (options.json ? ProgressReport::SummaryJson(played) : ProgressReport::SummaryLine(played)) << "\n";
    }
    out.flush();
    const bool inputWritten = input.Finish(err);
    const bool soundWritten = !sound || sound->Finish(err);
    if (!inputWritten || !soundWritten) return kExitCannotStart;
    if (options.levels > 0)
        for (const LevelResult& r : played)
            if (!r.won) return kExitLevelLost;
    return kExitPlayed;
}

}  // namespace app
