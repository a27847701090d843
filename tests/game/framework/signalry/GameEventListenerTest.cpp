// Listener components: registration while enabled, the start delay and its timer rules,
// typed responses.
#include "game/framework/signalry/GameEventListener.h"

#include <gtest/gtest.h>

#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "game/framework/signalry/TypedGameEventListener.h"
#include "harness/GameHarness.h"

namespace {

using Signalry::Action;

// Checks how listener components turn a raised event into a delayed response. An enabled listener
// is registered with its event; a raise starts a timer of startDuration, and a later timer pass
// runs the response, which writes to the shared CallLog through Hits. The tests raise, advance the
// harness and read the order, frame or time of the entries. The events and the log are destroyed
// after the harness, so listeners in its scenes can still unregister during teardown.
struct Hits {
    fwtest::CallLog* log;
    std::string name;
    void Hit() { log->Add(name); }
    void HitInt(int v) { log->Add(name, std::to_string(v)); }
};

class GameEventListenerTest : public ::testing::Test {
protected:
    // Assets outlive the scenes, as in the game: declared before the engine.
    Signalry::GameEvent event;
    Signalry::IntGameEvent intEvent;
    Signalry::GameEvent other;
    fwtest::CallLog log;
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    Hits hits{&log, "response"};

    Signalry::GameEventListener& Listener(float startDuration, Signalry::GameEventBase* e = nullptr) {
        // The fields are filled in through the lambda because registration happens on enabling; an
        // _event assigned afterwards would not count until the next enable.
        return fwtest::AddConfigured<Signalry::GameEventListener>(scene, "Listener", [&](auto& l) {
            l.startDuration = startDuration;
            l._event = e ? e : &event;
            l._response.AddListener(Action<>::Of<&Hits::Hit>(hits));
        });
    }
};

// Raises its event in its Update on one chosen frame.
class RaiseInUpdate : public engine::Component {
public:
    Signalry::GameEventBase* event = nullptr;
    int onFrame = 0;
    void Update() override {
        if (engine::Time::frameCount() == onFrame) event->Raise();
    }
};

TEST_F(GameEventListenerTest, ZeroDelayAnswersInALaterFrameNeverInsideTheRaise) {
    Listener(0.f);
    h.Step(2);
    auto& raiser = scene.CreateObject("Raiser").AddComponent<RaiseInUpdate>();
    raiser.event = &event;
    // The frame that the next Step(1) runs.
    raiser.onFrame = h.engine().time().frameCount + 1;

    h.Step(1);  // raised in this frame's Update, before the timers' pass
    EXPECT_EQ(log.size(), 0u);
    h.Step(1);
    ASSERT_EQ(log.size(), 1u);
    // Raised in frame N, answered in frame N + 1, even with no delay.
    EXPECT_EQ(log.entries[0].frame, raiser.onFrame + 1);
}

TEST_F(GameEventListenerTest, StartDurationDelaysTheResponseByThatMuchGameTime) {
    for (float delay : {0.5f, 1.5f}) {
        SCOPED_TRACE(delay);
        log.entries.clear();
        auto& listener = Listener(delay);
        const float raisedAt = h.engine().time().time;
        event.Raise();
        // Stops three frames short of the delay, then runs four more, which ends one frame past
        // it.
        h.RunFor(delay - 3 * h.dt());
        EXPECT_EQ(log.size(), 0u);
        h.RunFor(4 * h.dt());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NEAR(log.entries[0].time - raisedAt, delay, h.dt());
        // Without this the first round's listener would hear the second round's raise too, and the
        // log would hold two entries.
        h.engine().Destroy(listener.gameObject());
        h.Step(1);
    }
}

TEST_F(GameEventListenerTest, EveryRaiseSchedulesItsOwnResponseInRaiseOrder) {
    Hits typed{&log, "typed"};
    fwtest::AddConfigured<Signalry::IntGameEventListener>(scene, "IntListener", [&](auto& l) {
        l.startDuration = 0.2f;
        l._event = &intEvent;
        l._response.AddListener(Action<int>::Of<&Hits::HitInt>(typed));
    });
    intEvent.Raise(1);
    h.Step(1);
    intEvent.Raise(2);
    // 2 and 3 are raised in the same frame and fall due together, so their order rests on the
    // order of the raises alone.
    intEvent.Raise(3);
    h.RunFor(0.5f);
    EXPECT_EQ(log.Sequence(), "typed(1) typed(2) typed(3)");
}

TEST_F(GameEventListenerTest, DisablingAfterTheRaiseKeepsTheScheduledResponseButHearsNoMore) {
    auto& listener = Listener(1.5f);
    event.Raise();
    h.RunFor(0.5f);
    // Disabled at 0.5 s with the response due at 1.5 s; it still comes by the check at 1.6 s. The
    // raise after that finds no listener.
    listener.SetEnabled(false);
    EXPECT_EQ(event.listenerCount(), 0u);
    h.RunFor(1.1f);
    EXPECT_EQ(log.size(), 1u);

    event.Raise();
    h.RunFor(2.f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(GameEventListenerTest, ResponseOfADestroyedListenerIsDropped) {
    auto& listener = Listener(0.1f);
    event.Raise();
    // The timer is still running here. Unlike disabling, destroying the listener drops its pending
    // response.
    h.engine().Destroy(listener.gameObject());
    h.RunFor(0.3f);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(GameEventListenerTest, ReEnablingMovesTheRegistrationToTheCurrentEvent) {
    auto& listener = Listener(0.f);
    listener._event = &other;  // changed while enabled: still registered with the first
    // Takes the listener off the first event although _event already names the other one, so it
    // must remember where it registered. Otherwise the first event would keep a stale entry.
    listener.SetEnabled(false);
    listener.SetEnabled(true);

    event.Raise();
    other.Raise();
    h.Step(2);
    // One entry from two raises: only the one on the other event was heard.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_EQ(other.listenerCount(), 1u);
}

TEST_F(GameEventListenerTest, TypedListenerInvokesItsTwoResponsesInOrderWithTheValue) {
    Hits first{&log, "_response"}, second{&log, "response"};
    // The two response fields differ by an underscore, and both get the value, _response first.
    fwtest::AddConfigured<Signalry::IntGameEventListener>(scene, "IntListener", [&](auto& l) {
        l._event = &intEvent;
        l._response.AddListener(Action<int>::Of<&Hits::HitInt>(first));
        l.response.AddListener(Action<int>::Of<&Hits::HitInt>(second));
    });
    intEvent.Raise(7);
    h.Step(1);
    EXPECT_EQ(log.Sequence(), "_response(7) response(7)");
}

TEST_F(GameEventListenerTest, UntypedRaiseOfATypedEventLeavesTypedListenersSilent) {
    Hits typed{&log, "typed"};
    fwtest::AddConfigured<Signalry::IntGameEventListener>(scene, "IntListener", [&](auto& l) {
        l._event = &intEvent;
        l._response.AddListener(Action<int>::Of<&Hits::HitInt>(typed));
    });
    Listener(0.f, &intEvent);  // an untyped listener on the same event hears both kinds
    intEvent.Raise();
    h.Step(1);
    EXPECT_EQ(log.Sequence(), "response");
    intEvent.Raise(5);
    h.Step(1);
    // The log is cumulative: the leading "response" is from the untyped raise, and the typed raise
    // added one entry for each listener.
    EXPECT_EQ(log.Sequence(), "response typed(5) response");
}

// A listener that never removes itself (a bug elsewhere) is skipped once freed.
class CarelessListener : public engine::Component, public Signalry::IGameEventListener {
public:
    // Points at the test's own counter, which can still be read after the component has been
    // freed.
    int* calls = nullptr;
    void OnEventRaised() override { ++*calls; }
};

TEST_F(GameEventListenerTest, FreedListenerThatDidNotUnregisterIsSkipped) {
    int calls = 0;
    auto& careless = scene.CreateObject("Careless").AddComponent<CarelessListener>();
    careless.calls = &calls;
    event.AddListener(careless);
    event.Raise();
    h.engine().Destroy(careless.gameObject());
    // Lets the destruction finish, so the second raise meets an entry whose component is gone.
    h.Step(1);
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
