// The random proxy: one wired call per pass, the repeat count, raiseOnce, the delay.
#include "game/framework/raisers/RandomGameEventProxy.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using CorvelFramework::EventRaisers::Callbacks::RandomGameEventProxy;

using fwtest::Counter;

// Wires three outcome events to one trigger through a random proxy and counts which of them get
// raised. A test builds its proxy with Proxy(), raises the trigger, lets the harness run on and
// reads Total(), the sum of the three counters. Time has to advance before the counts are read,
// because the tests look for the answer after a step or a delay.
class RandomGameEventProxyTest : public ::testing::Test {
protected:
    RandomGameEventProxyTest() {
        // Proxy() wires its calls by the names "GameEvent" and "Raise", so the method table is
        // filled before a test can call it.
        RegisterFrameworkMethods(Signalry::MethodRegistry::Global());
        // Fixes the engine's random sequence, so that 30 passes reaching all three outcomes does
        // not depend on the run.
        engine::Random::InitState(1234);
        for (int i = 0; i < 3; ++i) outcomes[i].AddListener(Signalry::Action<>::Of<&Counter::Hit>(counts[i]));
    }

    // Assets outlive the scenes.
    Signalry::GameEvent trigger;
    Signalry::GameEvent outcomes[3];
    Counter counts[3];
    Counter codeCallback;
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();

    RandomGameEventProxy& Proxy(float delay, int repeatCount, bool raiseOnce) {
        // The fields are set while the object is inactive, so the proxy already has its event and
        // settings when it is enabled.
        return fwtest::AddConfigured<RandomGameEventProxy>(scene, "Proxy", [&](RandomGameEventProxy& p) {
            p.delay = delay;
            p.eventRepeatCount = repeatCount;
            p.raiseOnce = raiseOnce;
            p.gameEvent = &trigger;
            for (auto& outcome : outcomes)
                EXPECT_TRUE(p.onGameEventTriggered.AddPersistentCall(outcome, "GameEvent", "Raise").bound());
            p.onGameEventTriggered.AddListener(Signalry::Action<>::Of<&Counter::Hit>(codeCallback));
        });
    }
    int Total() const { return counts[0].count + counts[1].count + counts[2].count; }
};

TEST_F(RandomGameEventProxyTest, EachPassRunsExactlyOneWiredCallAndEveryOneCanBeChosen) {
    Proxy(0.f, 0, false);
    std::set<int> chosen;
    for (int pass = 1; pass <= 30; ++pass) {
        int before[3] = {counts[0].count, counts[1].count, counts[2].count};
        trigger.Raise();
        h.Step(1);
        ASSERT_EQ(Total(), pass);
        for (int i = 0; i < 3; ++i)
            if (counts[i].count != before[i]) chosen.insert(i);
    }
    EXPECT_EQ(chosen.size(), 3u);
    EXPECT_EQ(codeCallback.count, 30);  // code callbacks are not part of the draw
}

TEST_F(RandomGameEventProxyTest, RepeatCountHoldsBackTheFirstRaises) {
    Proxy(0.f, 2, false);
    trigger.Raise();
    h.Step(1);
    EXPECT_EQ(Total(), 0);
    // With a repeat count of 2 the second raise is the first to be answered. From then on each
    // raise here is answered, not every second one: the totals go 0, 1, 2.
    trigger.Raise();
    h.Step(1);
    EXPECT_EQ(Total(), 1);
    trigger.Raise();
    h.Step(1);
    EXPECT_EQ(Total(), 2);
}

TEST_F(RandomGameEventProxyTest, DelayedResponseComesAfterTheDelay) {
    Proxy(0.4f, 0, false);
    trigger.Raise();
    h.RunFor(0.3f);
    EXPECT_EQ(Total(), 0);
    h.RunFor(0.2f);
    EXPECT_EQ(Total(), 1);
}

TEST_F(RandomGameEventProxyTest, RaiseOnceAnswersOnceAndThenTheProxyIsGone) {
    engine::Ref<RandomGameEventProxy> proxy = &Proxy(0.3f, 0, true);
    trigger.Raise();
    trigger.Raise();
    // The proxy has left the trigger while its 0.3 s delay is still running, so the second raise
    // cannot queue another answer.
    EXPECT_EQ(trigger.actionCount(), 0u);
    h.RunFor(0.5f);
    EXPECT_EQ(Total(), 1);
    EXPECT_FALSE(proxy);
    trigger.Raise();
    h.RunFor(0.5f);
    EXPECT_EQ(Total(), 1);
}

}  // namespace
