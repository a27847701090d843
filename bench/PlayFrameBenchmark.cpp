// A play frame of level 12 (the busiest shipped level), played headless by the bot from
// a fresh in-memory save: the CPU time of each frame from the game's start to the
// level's end (the bot's input, the tick, the bot's look at the track), as the median
// and the 99th percentile in microseconds (target: 13 and 50 on one core); and the whole
// twelve-level run with buying, as `chamber-run --headless --autoplay --buy --levels 12`
// plays it, as a real-time factor (game seconds per wall second; target: 1,000 on one
// core). Pin it to one core with `taskset -c 0`.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/autoplay/LevelPlay.h"
#include "engine/loop/Engine.h"

namespace {

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Run {
    bool played = false;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// Plays `levels` levels from `startLevel` on; frameMicros, when given, receives each
// frame's CPU time until the first level ends.
Run Play(int startLevel, int levels, bool buy, std::vector<double>* frameMicros) {
    engine::Engine engine;
    std::ostringstream quiet;
    app::EventTrace trace(engine, quiet);
    const app::StartSettings settings = app::FreshInMemory(startLevel);
    if (app::StartGame(engine, settings)) return {};
    app::PlayPlan plan;
    plan.autoplay = true;
    plan.buy = buy;
    plan.levels = levels;
    plan.frames = 3 * 60 * 60;
    int ended = 0;
    double last = ThreadMicroseconds();
    if (frameMicros)
        plan.afterFrame = [&] {
            const double now = ThreadMicroseconds();
            if (ended == 0) frameMicros->push_back(now - last);
            last = now;
        };
    Run run;
    const auto start = std::chrono::steady_clock::now();
    app::PlayLevels(engine, trace, plan, [&](const app::LevelResult& r) {
        ++ended;
        run.gameSeconds += r.seconds;
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    run.played = ended == levels;
    return run;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void BM_Level12Frame(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state)
        if (!Play(12, 1, false, &frames).played) {
            state.SkipWithError("level 12 did not start or end");
            return;
        }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
}
BENCHMARK(BM_Level12Frame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BotPlaysTwelveLevels(benchmark::State& state) {
    double game = 0, wall = 0;
    for (auto _ : state) {
        const Run run = Play(0, 12, true, nullptr);
        if (!run.played) {
            state.SkipWithError("the twelve levels did not start or end");
            return;
        }
        game += run.gameSeconds;
        wall += run.wallSeconds;
    }
    state.counters["realtime_factor"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_BotPlaysTwelveLevels)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
