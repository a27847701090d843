// The clock after long play, and one rule for when a wait or a timer is due: a routine
// wait and a stream timer of the same length, started in the same frame, finish in the
// same frame, the first frame whose game time has reached it, also 200 hours in.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "rx/FrameScheduler.h"

namespace {

constexpr float kHours200 = 200.f * 3600.f;  // 720000 s: far past where a float clock stops

// Starts a wait and a timer of `seconds` from its Update in frame `startFrame`, and
// records the frame each one ends in.
class Racer : public engine::Component {
public:
    int startFrame = 0;
    float seconds = 0.f;
    int routineFrame = -1, timerFrame = -1;

    void Update() override {
        if (Time().frameCount != startFrame) return;
        StartRoutine(Wait());
        rx::Timer(seconds).Subscribe([this](long) { timerFrame = Time().frameCount; }).AddTo(*this);
    }

private:
    static const engine::TimeState& Time() { return engine::Engine::Current().time(); }
    engine::Routine Wait() {
        co_await engine::WaitForSeconds(seconds);
        routineFrame = Time().frameCount;
    }
};

struct RaceCase {
    float dt;
    float seconds;
    double offset;  // game time already played when they start
};

void PrintTo(const RaceCase& c, std::ostream* os) {
    *os << "dt " << c.dt << " s, wait " << c.seconds << " s, after " << c.offset << " s";
}

std::string CaseName(const ::testing::TestParamInfo<RaceCase>& info) {
    const RaceCase& c = info.param;
    return std::to_string(static_cast<int>(std::lround(1.f / c.dt))) + "fps_" +
           std::to_string(static_cast<int>(std::lround(c.seconds * 1000.f))) + "ms_" +
           (c.offset > 0.0 ? "at200h" : "atStart");
}

class WaitAndTimer : public ::testing::TestWithParam<RaceCase> {};

TEST_P(WaitAndTimer, EndInTheFrameTheirTimeIsReached) {
    const RaceCase& c = GetParam();
    engine::Engine engine;
    engine.scenes().CreateScene("Race");
    if (c.offset > 0.0) engine.Tick(static_cast<float>(c.offset));  // one long frame: the game was left running
    engine.Tick(c.dt);

    Racer& racer = engine.CreateObject("racer").AddComponent<Racer>();
    racer.seconds = c.seconds;
    racer.startFrame = engine.time().frameCount + 1;
    // The first frame k frames after the start whose elapsed time k * dt reaches it.
    const int expected = racer.startFrame + static_cast<int>(std::ceil(static_cast<double>(c.seconds) / c.dt - 1e-3));
    while (engine.time().frameCount < expected + 3) engine.Tick(c.dt);

    EXPECT_EQ(racer.routineFrame, expected);
    EXPECT_EQ(racer.timerFrame, expected);
}

std::vector<RaceCase> RaceCases() {
    std::vector<RaceCase> cases;
    for (double offset : {0.0, static_cast<double>(kHours200)})
        for (float dt : {1.f / 60.f, 0.02f, 1.f / 30.f, 1.f / 144.f})
            for (float seconds : {0.1f, 0.25f, 0.3f, 0.5f, 1.f, 2.5f}) cases.push_back({dt, seconds, offset});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lengths, WaitAndTimer, ::testing::ValuesIn(RaceCases()), CaseName);

// Beats of a routine loop and ticks of an interval over ten seconds, 200 hours in.
class Metronome : public engine::Component {
public:
    int beats = 0;
    long ticks = 0;
    void Begin() {
        StartRoutine(Beat());
        rx::Interval(0.1f).Subscribe([this](long) { ++ticks; }).AddTo(*this);
    }

private:
    engine::Routine Beat() {
        for (;;) {
            co_await engine::WaitForSeconds(0.1f);
            ++beats;
        }
    }
};

TEST(ClockTest, AfterTwoHundredHoursWaitsAndTimersKeepTheirPace) {
    engine::Engine engine;
    engine.scenes().CreateScene("Long");
    engine.Tick(kHours200);
    Metronome& m = engine.CreateObject("metronome").AddComponent<Metronome>();
    m.Begin();
    for (int i = 0; i < 600; ++i) engine.Tick(1.f / 60.f);
    EXPECT_EQ(m.beats, 100);
    EXPECT_EQ(m.ticks, 100);
}

TEST(ClockTest, TheFloatViewsKeepMovingAfterTwoHundredHours) {
    engine::Engine engine;
    engine.Tick(kHours200);
    const float start = engine::Time::time();
    const float startUnscaled = engine::Time::unscaledTime();
    EXPECT_EQ(start, kHours200);
    for (int i = 0; i < 60; ++i) engine.Tick(1.f / 60.f);
    // A float holds 720001 exactly; one second of frames moves the view by it.
    EXPECT_EQ(engine::Time::time(), kHours200 + 1.f);
    EXPECT_EQ(engine::Time::unscaledTime(), startUnscaled + 1.f);
    EXPECT_NEAR(engine.time().time, 720001.0, 1e-6) << "the clock itself keeps every frame";
}

}  // namespace
