// A typed raise in a steady frame allocates nothing: not the raise, not the delayed
// responses it schedules, not the frame that runs them.
#include <gtest/gtest.h>

#include "game/framework/signalry/SignalryTestSupport.h"
#include "game/framework/signalry/TypedGameEventListener.h"
#include "game/framework/signalry/TypedVariable.h"
#include "harness/GameHarness.h"
#include "support/AllocationCounter.h"

namespace {

struct Sum {
    float total = 0.f;
    void Add(float v) { total += v; }
};

// Each raise adds its value to `sum` nine times: once for each of the eight listeners and once for
// the event's own callback.
TEST(SteadyRaiseTest, TypedFloatRaiseToManyListenersAllocatesNothing) {
    Signalry::FloatGameEvent event;  // assets outlive the scenes
    Signalry::FloatVariable last;
    Sum sum, streamed;
    harness::GameHarness h;
    RegisterFrameworkMethods(Signalry::MethodRegistry::Global());
    engine::Scene& scene = h.CodeScene();
    constexpr int kListeners = 8;
    for (int i = 0; i < kListeners; ++i)
        fwtest::AddConfigured<Signalry::FloatGameEventListener>(scene, "Listener", [&](auto& l) {
            l._event = &event;
            // Listeners with an odd index answer after a delay and the others have none, so both
            // ways are measured.
            l.startDuration = i % 2 ? 0.05f : 0.f;
            l._response.AddPersistentCall(last, "FloatVariable", "Value");
            l.response.AddListener(Signalry::Action<float>::Of<&Sum::Add>(sum));
        });
    event.AddListener(Signalry::Action<float>::Of<&Sum::Add>(sum));
    rx::Disposable stream = event.AsTypedObservable().Subscribe([&](float v) { streamed.Add(v); });

    // The warm-up rounds let containers reach their working size before counting starts.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        event.Raise(1.f);
        h.Step(6);
    }
    const float before = sum.total;

    {
        support::AllocationWindow window;
        event.Raise(2.f);
        EXPECT_EQ(window.count(), 0) << "in the raise";
        h.Step(6);
        // The count runs on from the raise, so this check covers the raise and the six frames
        // together.
        EXPECT_EQ(window.count(), 0) << "in the frames that answer it";
    }
    // The measured raise must add 2 * 9 = 18, which also shows that the delayed responses ran
    // inside the window.
    EXPECT_EQ(sum.total - before, 2.f * (kListeners + 1));
    EXPECT_EQ(last.Value(), 2.f);
    // The stream receives each raise once: 3 * 1 from the warm-up plus 2.
    EXPECT_EQ(streamed.total, 5.f);
    stream.Dispose();
}

}  // namespace
