// One full shipped level played headless by the bot, as `chamber-run --headless
// --autoplay --levels 1` plays it: the real frame loop at fixed 1/60 s frames, the bot
// steering through the engine's input, the store in memory. Counters: the real-time
// factor (game seconds per wall second; the target is 500 on one core), the peak number
// of active objects over the level, and the process' peak resident memory (target:
// under 64 MB). The factor counts from the first frame: the start-up before it, which
// checks every scene of the content once, is not play. Pin it to one core with
// `taskset -c 0`.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/autoplay/LevelPlay.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

struct Played {
    double gameSeconds = -1;  // negative when the game did not start or the bot lost
    double wallSeconds = 0;   // from the first frame on: the start-up's content checks are not play
};

// Plays level 1 from a fresh in-memory save.
Played PlayLevel1(const std::function<void(engine::Engine&)>& afterFrame) {
    engine::Engine engine;
    std::ostringstream quiet;
    app::EventTrace trace(engine, quiet);
    app::StartSettings settings;
    settings.inMemoryStore = true;
    settings.seed = engine::Random::kDefaultSeed;
    if (app::StartGame(engine, settings)) return {};
    app::PlayPlan plan;
    plan.autoplay = true;
    plan.levels = 1;
    plan.frames = 3 * 60 * 60;
    if (afterFrame) plan.afterFrame = [&] { afterFrame(engine); };
    Played played;
    const auto start = std::chrono::steady_clock::now();
    // Timed to the level's end: the frames after it (the panel, the next level loading)
    // are not part of its game time.
    app::PlayLevels(engine, trace, plan, [&](const app::LevelResult& r) {
        played.gameSeconds = r.won ? r.seconds : -1;
        played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    return played;
}

void BM_BotPlaysLevel1(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const Played played = PlayLevel1(nullptr);
        if (played.gameSeconds < 0) {
            state.SkipWithError("level 1 did not start, or the bot lost it");
            return;
        }
        gameSeconds += played.gameSeconds;
        wallSeconds += played.wallSeconds;
    }
    // One more play, untimed, counts the active objects after every frame.
    int peakActive = 0;
    PlayLevel1([&](engine::Engine& engine) {
        int active = 0;
        engine.ForEachObject([&](engine::SceneObject& o) { active += o.activeInHierarchy() ? 1 : 0; });
        if (active > peakActive) peakActive = active;
    });
    state.counters["realtime_factor"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["peak_active_objects"] = peakActive;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_BotPlaysLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
