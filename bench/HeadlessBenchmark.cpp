// Shipped levels played headless by the bot, as `chamber-run --headless --autoplay
// --levels N` plays them: the real frame loop at fixed 1/60 s frames, the bot steering
// through the engine's input, the store in memory. Pin it to one core with `taskset -c 0`.
//
// BM_BotPlaysLevel1: level 1. Counters: the real-time factor (game seconds per wall
// second; the target is 500 on one core), the peak number of active objects over the
// level, and the process' peak resident memory (target: under 64 MB). The factor counts
// from the first frame: the start-up before it, which checks every scene of the content
// once, is not play.
//
// BM_BotPlaysAllLevels: every shipped level in order, buying between them, the frames
// measured one by one in CPU time and heap allocations (every allocation of the process,
// on any thread). A level change is the frames from the one that rebuilds the main scene
// to the one that builds the level, both included; every other frame after the first
// level has loaded is a play frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/autoplay/LevelPlay.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCounter.h"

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
    const app::StartSettings settings = app::FreshInMemory();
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

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The value below which `share` of the sorted values lie (nearest rank).
double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

struct AllLevels {
    int won = 0;
    double gameSeconds = 0, wallSeconds = 0;
    double startupCpuMs = 0;             // StartGame up to the end of the first level's build
    std::vector<double> playFrameCpuMs;  // every play frame
    std::vector<double> changeCpuMs;     // every level change after the first level
    std::vector<double> changeAllocations;
};

AllLevels PlayAllLevels(int levels) {
    AllLevels run;
    run.playFrameCpuMs.reserve(40000);
    run.changeCpuMs.reserve(64);
    run.changeAllocations.reserve(64);
    const double startCpu = CpuMilliseconds();
    engine::Engine engine;
    std::ostringstream quiet;
    app::EventTrace trace(engine, quiet);
    const app::StartSettings settings = app::FreshInMemory();
    if (app::StartGame(engine, settings)) return run;
    // Which loads the frame completed: the main scene (single) and the level (additive).
    bool mainLoaded = false, levelLoaded = false;
    const int listener = engine.scenes().AddSceneLoadedListener([&](engine::Scene&, engine::LoadSceneMode mode) {
        (mode == engine::LoadSceneMode::Single ? mainLoaded : levelLoaded) = true;
    });
    app::PlayPlan plan;
    plan.autoplay = true;
    plan.buy = true;
    plan.levels = levels;
    plan.frames = 3 * 60 * 60;
    bool started = false, changing = false;
    double frameStartCpu = CpuMilliseconds(), changeCpu = 0;
    long frameStartAllocations = 0, changeAllocations = 0;
    plan.afterFrame = [&] {
        const double cpu = CpuMilliseconds() - frameStartCpu;
        const long allocations = support::AllocationCounter::Count() - frameStartAllocations;
        if (!started) {
            if (levelLoaded) {
                started = true;
                run.startupCpuMs = CpuMilliseconds() - startCpu;
            }
        } else if (mainLoaded || changing) {
            changing = true;
            changeCpu += cpu;
            changeAllocations += allocations;
            if (levelLoaded) {
                run.changeCpuMs.push_back(changeCpu);
                run.changeAllocations.push_back(static_cast<double>(changeAllocations));
                changing = false;
                changeCpu = 0;
                changeAllocations = 0;
            }
        } else {
            run.playFrameCpuMs.push_back(cpu);
        }
        mainLoaded = levelLoaded = false;
        frameStartAllocations = support::AllocationCounter::Count();
        frameStartCpu = CpuMilliseconds();
    };
    support::AllocationWindow window;
    const auto start = std::chrono::steady_clock::now();
    app::PlayLevels(engine, trace, plan, [&](const app::LevelResult& r) {
        run.won += r.won ? 1 : 0;
        run.gameSeconds += r.seconds;
    });
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.scenes().RemoveSceneLoadedListener(listener);
    return run;
}

void BM_BotPlaysAllLevels(benchmark::State& state) {
    constexpr int kLevels = 12;
    AllLevels last;
    for (auto _ : state) {
        last = PlayAllLevels(kLevels);
        if (last.won != kLevels) {
            state.SkipWithError("the bot did not win every level");
            return;
        }
    }
    state.counters["realtime_factor"] = last.wallSeconds > 0 ? last.gameSeconds / last.wallSeconds : 0;
    state.counters["startup_cpu_ms"] = last.startupCpuMs;
    state.counters["play_frame_cpu_ms_median"] = Quantile(last.playFrameCpuMs, 0.5);
    state.counters["play_frame_cpu_ms_p99"] = Quantile(last.playFrameCpuMs, 0.99);
    state.counters["level_change_cpu_ms_median"] = Quantile(last.changeCpuMs, 0.5);
    state.counters["level_change_cpu_ms_worst"] = Quantile(last.changeCpuMs, 1);
    state.counters["level_change_allocations_median"] = Quantile(last.changeAllocations, 0.5);
    state.counters["level_change_allocations_worst"] = Quantile(last.changeAllocations, 1);
    state.counters["level_changes"] = static_cast<double>(last.changeCpuMs.size());
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_BotPlaysAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
