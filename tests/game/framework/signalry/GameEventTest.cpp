// Raise order, registration and streams of the event assets, without listener components.
#include "game/framework/signalry/GameEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "game/framework/signalry/SignalryTestSupport.h"
#include "game/framework/signalry/TypedGameEvent.h"

namespace game_event_test {

using Signalry::Action;

// Records its calls under its name; optionally removes itself from `event` when called.
struct Probe : Signalry::IGameEventListener, Signalry::ITypedGameEventListener<float> {
    // The log is held by reference, so each test declares it before its probes.
    Probe(fwtest::CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    void OnEventRaised() override {
        // Logs first and removes afterwards, so the call in which a probe removes itself still
        // appears in the sequence.
        log.Add(name);
        if (removeFrom) removeFrom->RemoveListener(static_cast<Signalry::IGameEventListener&>(*this));
    }
    // The value is logged separately from the name, and Sequence() prints the pair as name(value).
    // That tells a typed call from an untyped one in the expected strings.
    void OnEventRaised(const float& v) override { log.Add(name, Signalry::ValueText(v)); }
    void Hit() { log.Add(name); }
    void HitValue(float v) { log.Add(name, Signalry::ValueText(v)); }

    fwtest::CallLog& log;
    std::string name;
    // Null leaves the probe registered. Only the untyped call looks at this field.
    Signalry::GameEventBase* removeFrom = nullptr;
};

TEST(GameEventTest, UntypedRaiseCallsListenersThenCallbacksLastFirstThenTheStream) {
    fwtest::CallLog log;
    Signalry::GameEvent event;
    Probe a(log, "A"), b(log, "B"), c(log, "C"), d(log, "D");
    event.AddListener(a);
    event.AddListener(b);
    event.AddListener(Action<>::Of<&Probe::Hit>(c));
    event.AddListener(Action<>::Of<&Probe::Hit>(d));
    rx::Disposable sub = event.AsObservable().Subscribe([&] { log.Add("stream"); });

    event.Raise();

    // Listeners and callbacks are separate lists, each walked from its end: A, B gives B A, then
    // C, D gives D C. The stream hears last, whatever the order of subscription.
    EXPECT_EQ(log.Sequence(), "B A D C stream");
    sub.Dispose();
}

// The walk goes from the last registered to the first: the first ones are the ones not
// called yet. One removed then is simply not called, and nobody is called twice.
TEST(GameEventTest, ARemovalDuringARaiseSkipsTheRemovedAndRepeatsNobody) {
    fwtest::CallLog log;
    Signalry::GameEvent event;
    Probe a(log, "A"), b(log, "B"), c(log, "C");
    Probe x(log, "x"), y(log, "y"), z(log, "z");
    // Removes another listener in the middle of the walk. The victim was registered first, so its
    // turn has not come when this one runs.
    struct Remover : Signalry::IGameEventListener {
        Signalry::GameEvent* event;
        Probe* victim;
        fwtest::CallLog* log;
        void OnEventRaised() override {
            log->Add("R");
            event->RemoveListener(*victim);
        }
    } remover;
    remover.event = &event;
    remover.victim = &a;
    remover.log = &log;
    event.AddListener(a);
    event.AddListener(b);
    event.AddListener(remover);
    event.AddListener(Action<>::Of<&Probe::Hit>(x));
    event.AddListener(Action<>::Of<&Probe::Hit>(y));
    // Does the same on the callback list, and also takes itself out, so two entries disappear
    // during one call.
    struct ActionRemover {
        Signalry::GameEvent* event;
        Probe* victim;
        fwtest::CallLog* log;
        void Hit() {
            log->Add("r");
            // A newly built action removes the registered one, because actions match by method and
            // object rather than by identity.
            event->RemoveListener(Action<>::Of<&Probe::Hit>(*victim));
            event->RemoveListener(Action<>::Of<&ActionRemover::Hit>(*this));  // and itself
        }
    } actionRemover{&event, &x, &log};
    event.AddListener(Action<>::Of<&ActionRemover::Hit>(actionRemover));
    event.AddListener(Action<>::Of<&Probe::Hit>(z));

    event.Raise();
    // The listeners are A, B, R: R runs first and drops A, then B runs. The callbacks are x, y, r,
    // z: z runs, r drops x and itself, and y is still reached once although it moved from index 1
    // to 0.
    EXPECT_EQ(log.Sequence(), "R B z r y");
    log.entries.clear();
    event.Raise();
    // R removes A again, which is already gone, and that does no harm; r and x have not come back.
    EXPECT_EQ(log.Sequence(), "R B z y");
    (void)c;
}

TEST(GameEventTest, ListenersAndCallbacksAreRegisteredOnceAndRemovedOnlyWhenPresent) {
    fwtest::CallLog log;
    Signalry::GameEvent event;
    Probe a(log, "A"), c(log, "C");
    event.AddListener(a);
    event.AddListener(a);
    event.AddListener(Action<>::Of<&Probe::Hit>(c));
    // This action is a separate object from the one above but equal to it, so it is not registered
    // twice.
    event.AddListener(Action<>::Of<&Probe::Hit>(c));
    event.Raise();
    EXPECT_EQ(log.Sequence(), "A C");

    event.RemoveListener(a);
    event.RemoveListener(a);
    event.RemoveListener(Action<>::Of<&Probe::Hit>(c));
    event.Raise();
    // The log was not cleared, so an unchanged sequence means the second raise called nobody.
    EXPECT_EQ(log.Sequence(), "A C");
}

TEST(GameEventTest, ListenerRemovingItselfDuringARaiseLeavesTheOthersCalled) {
    fwtest::CallLog log;
    Signalry::GameEvent event;
    Probe a(log, "A"), b(log, "B"), c(log, "C");
    b.removeFrom = &event;
    event.AddListener(a);
    event.AddListener(b);
    event.AddListener(c);

    event.Raise();
    event.Raise();

    // B still answers the raise in which it leaves: the first raise gives C B A, the second C A.
    EXPECT_EQ(log.Sequence(), "C B A C A");
}

// One run of the typed test: which Raise overload to use, and the complete log expected from it.
struct TypedCase {
    const char* name;
    bool typed;
    const char* expected;
};

class TypedRaiseTest : public ::testing::TestWithParam<TypedCase> {};

// Typed listeners, untyped listeners, typed callbacks, untyped callbacks, each last to
// first, then the typed stream; the untyped raise reaches only the untyped side.
TEST_P(TypedRaiseTest, ReachesItsSideInOrder) {
    fwtest::CallLog log;
    Signalry::FloatGameEvent event;
    Probe t1(log, "t1"), t2(log, "t2"), u1(log, "u1"), u2(log, "u2");
    // Probe implements both listener interfaces and this event accepts both, so the cast chooses
    // the side on which the probe is registered.
    event.AddListener(static_cast<Signalry::ITypedGameEventListener<float>&>(t1));
    event.AddListener(static_cast<Signalry::ITypedGameEventListener<float>&>(t2));
    event.AddListener(static_cast<Signalry::IGameEventListener&>(u1));
    event.AddListener(static_cast<Signalry::IGameEventListener&>(u2));
    // t1 and u1 are already listeners; registering them as callbacks too makes their names appear
    // twice in the typed sequence.
    event.AddListener(Action<float>::Of<&Probe::HitValue>(t1));
    event.AddListener(Action<>::Of<&Probe::Hit>(u1));
    rx::Disposable typed =
        event.AsTypedObservable().Subscribe([&](float v) { log.Add("typedStream", Signalry::ValueText(v)); });
    rx::Disposable unit = event.AsObservable().Subscribe([&] { log.Add("unitStream"); });

    if (GetParam().typed) event.Raise(2.5f);
    else event.Raise();

    EXPECT_EQ(log.Sequence(), GetParam().expected);
    typed.Dispose();
    unit.Dispose();
}

// The typed raise also reaches the untyped listeners and callbacks, but not the untyped stream.
// Going through the typed case: listeners t2 t1, then u2 u1, then the callbacks t1 and u1, then
// typedStream. The untyped raise skips everything that takes a value.
INSTANTIATE_TEST_SUITE_P(
    Raises, TypedRaiseTest,
    ::testing::Values(TypedCase{"Typed", true, "t2(2.5) t1(2.5) u2 u1 t1(2.5) u1 typedStream(2.5)"},
                      TypedCase{"Untyped", false, "u2 u1 u1 unitStream"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameEventTest, RemoveAllDropsTheUntypedSideOnly) {
    fwtest::CallLog log;
    Signalry::IntGameEvent event;
    // Probe takes float values only, so an int event needs a typed listener of its own.
    struct IntProbe : Signalry::ITypedGameEventListener<int> {
        fwtest::CallLog* log;
        void OnEventRaised(const int& v) override { log->Add("typed", std::to_string(v)); }
    } typed;
    typed.log = &log;
    Probe untyped(log, "untyped");
    event.AddListener(typed);
    event.AddListener(static_cast<Signalry::IGameEventListener&>(untyped));
    event.AddListener(Action<>::Of<&Probe::Hit>(untyped));

    event.RemoveAll();
    // A typed raise would reach the untyped listener and callback as well if they were still
    // registered, so a lone typed(4) shows that both were dropped.
    event.Raise(4);

    EXPECT_EQ(log.Sequence(), "typed(4)");
}

TEST(GameEventTest, TypedEventNamesItsValueType) {
    EXPECT_EQ(Signalry::FloatGameEvent().ToString(), "GameEventBase<float>");
    EXPECT_EQ(Signalry::Vector3GameEvent().ToString(), "GameEventBase<engine::Vector3>");
}

}  // namespace game_event_test
