// The shipped game, played with a scripted finger, allocates nothing in its steady
// frames once warm. Every subsystem that lands joins this run through the shipped
// content; a new kind of play (a tap script, a second finger, a longer run) is one more
// row of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/input/Input.h"
#include "game/core/EventManager.h"
#include "harness/GameHarness.h"
#include "support/AllocationCounter.h"

namespace {

struct SteadyRun {
    const char* name;
    int warmUpFrames;   // after the first level has loaded; pools and lists reach their size
    int countedFrames;  // whole frames counted, input and all
    int strokeFrames;   // one press, swipes left and right, release; then the next stroke
};

void PrintTo(const SteadyRun& run, std::ostream* os) { *os << run.name; }

// The finger of frame `frame`: pressed at the start of a stroke, swept across the
// lower half of the screen, lifted for the stroke's last quarter.
void ScriptFinger(harness::GameHarness& h, const SteadyRun& run, int frame) {
    const int at = frame % run.strokeFrames;
    const int lift = run.strokeFrames * 3 / 4;
    const float swing = std::sin(static_cast<float>(at) * 0.15f);
    const engine::Vector2 position{540.f + 380.f * swing, 500.f + 40.f * swing};
    if (at == 0) h.PressFinger(position);
    else if (at < lift) h.MoveFinger(position);
    else if (at == lift) h.ReleaseFinger();
}

class ShippedLevel : public ::testing::TestWithParam<SteadyRun> {};

TEST_P(ShippedLevel, SteadyFramesAllocateNothing) {
    const SteadyRun& run = GetParam();
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    bool levelLoaded = false;
    EventManager::SetRaiseObserver(
        [](GameEventType type, void* loaded) {
            if (type == GameEventType::LevelLoaded) *static_cast<bool*>(loaded) = true;
        },
        &levelLoaded);
    const bool started = h.RunUntil([&] { return levelLoaded; }, 240);
    EventManager::SetRaiseObserver(nullptr, nullptr);
    ASSERT_TRUE(started) << "the first level never loaded";

    int frame = 0;
    for (; frame < run.warmUpFrames; ++frame) {
        ScriptFinger(h, run, frame);
        h.Step();
    }
    const int frameBefore = h.engine().time().frameCount;
    const engine::Input& input = h.engine().Service<engine::Input>();
    long allocations = 0;
    int touched = 0;
    {
        support::AllocationWindow window;
        for (; frame < run.warmUpFrames + run.countedFrames; ++frame) {
            ScriptFinger(h, run, frame);
            h.Step();
            if (!input.fingers().empty()) ++touched;
        }
        allocations = window.count();
    }
    EXPECT_EQ(allocations, 0) << "over " << run.countedFrames << " frames";
    EXPECT_EQ(h.engine().time().frameCount - frameBefore, run.countedFrames);
    EXPECT_GT(touched, run.countedFrames / 2) << "the finger really played";
    EXPECT_FALSE(h.Logged("rror")) << "the run played without errors";
}

// The swipes are counted on the way to the finish: the level's once-only events (the
// first haptic, the set piece's hand-over, the minigame's loading) lie in the warm-up.
INSTANTIATE_TEST_SUITE_P(Runs, ShippedLevel,
                         ::testing::Values(SteadyRun{"Swipes", 1330, 150, 90}, SteadyRun{"QuickTaps", 600, 300, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
