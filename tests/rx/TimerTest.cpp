/*
 * Checks timers, intervals, frame timers and per-frame streams by ticking an Engine by hand and
 * noting the frame in which values arrive. Constructing an engine makes it the current one, and a
 * source picks the current engine's FrameScheduler when it is subscribed, so an engine has to
 * exist before Subscribe and the ticks come after it. At the default step of 1/60 s, a delay is
 * due in the first frame whose time reaches it, and in frame 1 at the earliest.
 */
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "rx/Subject.h"
#include "support/AllocationCounter.h"

namespace rx {
namespace {

class TimerTest : public ::testing::Test {
protected:
    // Must stay above scene, whose initializer uses it: members are built in order of declaration.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("S");
    std::vector<int> frames;  // the frame of each value

    void Tick(int n = 1, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // Stores the frame number and ignores the value, so several sources can share one list.
    Disposable Record(const Observable<long>& source) {
        return source.Subscribe([this](long) { frames.push_back(engine.time().frameCount); });
    }
};

struct DueCase {
    float seconds;
    int frame;  // subscribed before frame 1 (time 0), ticking 1/60
};

class TimerDue : public TimerTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(TimerDue, FiresOnceInTheFrameItsTimeIsReached) {
    bool completed = false;
    Disposable d = Timer(GetParam().seconds).Subscribe([this](long v) {
        EXPECT_EQ(v, 0);
        frames.push_back(engine.time().frameCount);
    }, [&] { completed = true; });
    EXPECT_TRUE(frames.empty());  // never inside the call that started it
    // Runs five frames past the due one, so a second firing would show up in frames.
    Tick(GetParam().frame + 5);
    EXPECT_EQ(frames, std::vector<int>{GetParam().frame});
    EXPECT_TRUE(completed);
    EXPECT_TRUE(d.IsDisposed());
}

// 0.02 s is longer than one frame (0.0167 s) and shorter than two, hence frame 2. Names cut the
// delay to whole milliseconds, 1/60 s giving "16ms"; two delays with the same result would clash,
// as test names must be unique.
INSTANTIATE_TEST_SUITE_P(Delays, TimerDue,
                         ::testing::Values(DueCase{0.f, 1}, DueCase{1.f / 60, 1}, DueCase{0.02f, 2}, DueCase{0.1f, 6},
                                           DueCase{0.5f, 30}, DueCase{1.f, 60}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.seconds * 1000)) + "ms"; });

// A component that starts a timer from its Update in a chosen frame.
class Starter : public engine::Component {
public:
    int startFrame = 0;
    float delay = 0.f;
    std::vector<int>* frames = nullptr;
    void Update() override {
        if (Time().frameCount != startFrame) return;
        Timer(delay).Subscribe([this](long) { frames->push_back(Time().frameCount); });
    }
    const engine::TimeState& Time() const { return engine::Engine::Current().time(); }
};

TEST_F(TimerTest, ZeroDelayTimerStartedInUpdateWaitsForTheNextFrame) {
    auto& starter = scene.CreateObject("s").AddComponent<Starter>();
    starter.startFrame = 10;
    // Has to be set before the timer fires, because the callback dereferences the pointer without
    // a check.
    starter.frames = &frames;
    Tick(10);  // the scheduler's Update pass of frame 10 runs right after this Update
    EXPECT_TRUE(frames.empty());
    Tick();
    EXPECT_EQ(frames, std::vector<int>{11});
}

TEST_F(TimerTest, RepeatingTimersKeepTheirPeriodWithoutDrift) {
    Record(Interval(0.25f));
    std::vector<int> offset;
    // Due at 0.1 s and then every 0.5 s: frames 6 and 36, with the next one, 66, beyond the 60
    // ticked.
    Timer(0.1f, 0.5f).Subscribe([&](long) { offset.push_back(engine.time().frameCount); });
    long fast = 0;
    // A period is 1.5 frames, so the ticks must alternate between one and two frames apart.
    // Rounding each period up to two frames would give 30 ticks, not 40.
    Interval(0.025f).Subscribe([&](long v) { fast = v + 1; });  // 40 ticks a second at 60 frames a second
    Tick(60);
    EXPECT_EQ(frames, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_EQ(offset, (std::vector<int>{6, 36}));
    EXPECT_EQ(fast, 40);
}

TEST_F(TimerTest, RepeatedOneShotTimerRestartsAfterEachTick) {
    // Each repeat starts its half second when the last one ended. Take(3) ends the chain at frame
    // 90, and the task count of 0 shows that no fourth timer was left waiting.
    Record(Timer(0.5f).Repeat().Take(3));
    Tick(100);
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(engine.Service<FrameScheduler>().TaskCount(FramePass::Update), 0u);
}

TEST_F(TimerTest, ScaledTimeDrivesTimers) {
    // Each frame now adds 1/120 s, so half a second takes 60 frames instead of 30.
    engine.time().timeScale = 0.5f;
    Record(Timer(0.5f));
    Tick(59);
    EXPECT_TRUE(frames.empty());
    Tick();
    EXPECT_EQ(frames, std::vector<int>{60});
}

TEST_F(TimerTest, FrameTimersCountFrames) {
    Record(TimerFrame(3));
    Record(TimerFrame(0));  // at least one frame
    // Contributes 2, 5 and 8; the two timers above add 3 and 1, which gives the merged list 1, 2,
    // 3, 5, 8.
    Record(TimerFrame(2, 3));
    std::vector<int> next;
    NextFrame().Subscribe([&](Unit) { next.push_back(engine.time().frameCount); });
    Tick(8);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 5, 8}));
    EXPECT_EQ(next, std::vector<int>{1});
}

TEST_F(TimerTest, PerFrameStreamsCountTheirPasses) {
    long updates = 0, fixed = 0, ends = 0;
    EveryUpdate().Subscribe([&](long v) { updates = v + 1; });
    EveryFixedUpdate().Subscribe([&](long v) { fixed = v + 1; });
    EveryEndOfFrame().Subscribe([&](long v) { ends = v + 1; });
    Tick(60);  // one second: 50 fixed steps of 0.02 s
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(fixed, 50);
    EXPECT_EQ(ends, 60);
}

TEST_F(TimerTest, PassesRunBetweenTheComponentCallbacks) {
    struct Probe : engine::Component {
        std::vector<std::string>* j = nullptr;
        void FixedUpdate() override { j->push_back("FixedUpdate"); }
        void Update() override { j->push_back("Update"); }
        void LateUpdate() override { j->push_back("LateUpdate"); }
    };
    std::vector<std::string> journal;
    scene.CreateObject("p").AddComponent<Probe>().j = &journal;
    Tick();  // Start, and no fixed step yet
    EveryFixedUpdate().Subscribe([&](long) { journal.push_back("fixed"); });
    EveryUpdate().Subscribe([&](long) { journal.push_back("update"); });
    EveryEndOfFrame().Subscribe([&](long) { journal.push_back("end"); });
    // Drops what the first tick wrote, so the journal holds one frame only.
    journal.clear();
    // With the 1/60 s left from the first tick this makes about 0.037 s, enough for one fixed step
    // of 0.02 s but not for two.
    Tick(1, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "fixed", "Update", "update", "LateUpdate", "end"}));
}

TEST_F(TimerTest, ChangesDuringAPassTakeEffectAsStated) {
    std::vector<std::string> journal;
    Disposable later;
    bool added = false;
    EveryUpdate().Subscribe([&](long v) {
        journal.push_back("a" + std::to_string(v));
        later.Dispose();  // subscribed after this one: skipped in this very pass
        if (!added) {
            added = true;  // added during the pass: first runs next frame
            EveryUpdate().Subscribe([&](long w) { journal.push_back("new" + std::to_string(w)); });
        }
    });
    later = EveryUpdate().Subscribe([&](long) { journal.push_back("later"); });
    Tick(2);
    // Each subscription counts from its own start, so the new stream begins at 0 in the frame
    // where the first one is at 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "a1", "new0"}));
    FrameScheduler& scheduler = engine.Service<FrameScheduler>();
    EXPECT_EQ(scheduler.TaskCount(FramePass::Update), 2u);
}

TEST_F(TimerTest, SourcesRunOnTheEngineCurrentWhenSubscribed) {
    // Building the source schedules nothing yet; the lookup of the engine waits for Subscribe.
    Observable<long> timer = Timer(0.f);
    engine::Engine other;  // now the current one
    EXPECT_TRUE(timer.Subscribe([](long) {}));
    EXPECT_EQ(other.Service<FrameScheduler>().TaskCount(FramePass::Update), 1u);
    EXPECT_EQ(engine.FindService<FrameScheduler>(), nullptr);
}

// A plain TEST, because the fixture's own engine would become the current one and the refusal
// could not occur.
TEST(FrameSourceTest, SubscribingWithoutAnEngineIsRefusedAndLogged) {
    ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
    std::vector<std::string> logged;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    Disposable timer = Timer(1.f).Subscribe([](long) {});
    Disposable delayed = Subject<int>().Delay(1.f).Subscribe([](int) {});
    engine::Log::SetSink(previous);
    EXPECT_FALSE(timer);
    EXPECT_FALSE(delayed);
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(TimerTest, SteadyFramesAllocateNothing) {
    Subject<int> channel;
    Subject<Unit> stop;  // never raised: nothing ends inside the measured frames
    long sum = 0;
    Interval(0.05f).Where([](long v) { return v % 2 == 0; }).Subscribe([&](long v) { sum += v; });
    EveryUpdate().Select([](long v) { return static_cast<int>(v); }).TakeUntil(stop).Subscribe([&](int v) { sum += v; });
    EveryFixedUpdate().Delay(0.1f).Subscribe([&](long v) { sum += v; });
    channel.Subscribe([&](int v) { sum += v; });
    // Half a second, five times the 0.1 s delay, so values have been entering and leaving the
    // queue for a while.
    Tick(30);  // warm-up: the delay queue reaches its longest backlog

    // Opened after the subscriptions and the warm-up, whose allocations are allowed.
    support::AllocationWindow window;
    for (int i = 0; i < 120; ++i) {
        engine.Tick(1.f / 60);
        channel.OnNext(i);
    }
    EXPECT_EQ(window.count(), 0);
    // Guards the zero above: streams that never ran would allocate nothing either.
    EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace rx
