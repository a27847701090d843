// Lifetime binding of streams: AddTo(component), TakeUntilDisable, TakeUntilDestroy.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "rx/Disposable.h"
#include "rx/FrameScheduler.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace rx {
namespace {

// Its callbacks touch the component itself: under the sanitizers a call after it was
// freed is a failure.
class Holder : public engine::Component {
public:
    int ticks = 0;
    int values = 0;
    // Shared by both observers below, so a test that subscribes Ticks and Values expects 2 once
    // both streams have completed.
    int completions = 0;
    // The callbacks hold a bare this and do not keep the component alive, so the stream has to be
    // cut before the component is freed. The empty middle callback is the one for errors.
    Observer<long> Ticks() {
        return Observer<long>{[this](const long&) { ++ticks; }, {}, [this] { ++completions; }};
    }
    Observer<int> Values() {
        return Observer<int>{[this](const int&) { ++values; }, {}, [this] { ++completions; }};
    }
};

class LifetimeTest : public ::testing::Test {
protected:
    // The initialisers run in the order of declaration and each needs the one before: the engine
    // gives the scene, the scene the object, the object the holder.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("S");
    engine::SceneObject& object = scene.CreateObject("holder");
    Holder& holder = object.AddComponent<Holder>();
    Subject<int> channel;  // outlives the scene

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.f / 60);
    }
    // Streams driven by frames hold a task in this pass, so 0 shows that they were really removed
    // and not merely silenced.
    std::size_t UpdateTasks() { return engine.Service<FrameScheduler>().TaskCount(FramePass::Update); }
};

enum class Ending { DestroyObject, DestroyComponent, UnloadScene };

std::string EndingName(Ending e) {
    switch (e) {
        case Ending::DestroyObject: return "DestroyObject";
        case Ending::DestroyComponent: return "DestroyComponent";
        case Ending::UnloadScene: return "UnloadScene";
    }
    return "";
}

class AddToEnding : public LifetimeTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(AddToEnding, SubscriptionsDieWithTheirComponent) {
    // At 60 frames a second 0.1 s is 6 frames, so the interval fires in frame 6 and would fire
    // next in frame 12. After the 11 frames below, ticks is 1: one from the interval, none yet
    // from the timer.
    Interval(0.1f).Subscribe(holder.Ticks()).AddTo(holder);
    Timer(13.f / 60).Subscribe(holder.Ticks()).AddTo(holder);  // due right after the destruction
    channel.Subscribe(holder.Values()).AddTo(holder);
    int actions = 0;
    Disposable::Create([&] { ++actions; }).AddTo(holder);  // the binding keeps it: the handle is dropped
    // A sibling's binding outlives the holder when only the holder goes.
    Holder& sibling = object.AddComponent<Holder>();
    Subject<int> siblingChannel;
    siblingChannel.Subscribe(sibling.Values()).AddTo(sibling);
    // Taken while the holder is alive: the reference dangles once the component is freed, but a
    // handle can still be resolved and then gives null.
    engine::Handle gone = holder.handle();
    Tick(11);
    EXPECT_EQ(holder.ticks, 1);
    channel.OnNext(1);
    EXPECT_EQ(holder.values, 1);
    EXPECT_EQ(actions, 0);

    // Each of these only asks for the destruction; the component is freed during the ticks that
    // follow.
    switch (GetParam()) {
        case Ending::DestroyObject: engine.Destroy(object); break;
        case Ending::DestroyComponent: engine.Destroy(holder); break;
        case Ending::UnloadScene: engine.scenes().UnloadSceneAsync(scene); break;
    }
    Tick(2);  // frame 12 frees it (13 for the unload); the timer was due in frame 13
    ASSERT_EQ(engine::Object::Resolve(gone), nullptr);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(channel.HasObservers());
    // Destroying the object or unloading the scene takes the sibling along, so its subscription
    // survives only when the holder alone was destroyed.
    EXPECT_EQ(siblingChannel.HasObservers(), GetParam() == Ending::DestroyComponent);
    Tick(20);  // a call into the freed holder would be a use after free
    // The interval has no end of its own, so without the binding its task would still be here.
    EXPECT_EQ(UpdateTasks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, AddToEnding,
                         ::testing::Values(Ending::DestroyObject, Ending::DestroyComponent, Ending::UnloadScene),
                         [](const auto& info) { return EndingName(info.param); });

enum class Disabling { Component, Object };

class DisableEnding : public LifetimeTest, public ::testing::WithParamInterface<Disabling> {};

TEST_P(DisableEnding, TakeUntilDisableStopsAtOnce) {
    EveryUpdate().TakeUntilDisable(holder).Subscribe(holder.Ticks());
    channel.TakeUntilDisable(holder).Subscribe(holder.Values());
    Tick(3);
    channel.OnNext(1);
    EXPECT_EQ(holder.ticks, 3);
    EXPECT_EQ(holder.values, 1);

    if (GetParam() == Disabling::Component) {
        holder.SetEnabled(false);
    } else {
        object.SetActive(false);
    }
    // No Tick lies between the disabling and this check, so completion cannot wait for the next
    // frame. The 2 is one completion from each stream.
    EXPECT_EQ(holder.completions, 2);  // inside the call, right after OnDisable
    EXPECT_FALSE(channel.HasObservers());
    // Values and frames after the end must change nothing, and completion must not be sent a
    // second time.
    channel.OnNext(2);
    Tick(3);
    EXPECT_EQ(holder.ticks, 3);
    EXPECT_EQ(holder.values, 1);
    EXPECT_EQ(holder.completions, 2);
    EXPECT_FALSE(channel.HasObservers());
    EXPECT_EQ(UpdateTasks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Disablings, DisableEnding, ::testing::Values(Disabling::Component, Disabling::Object),
                         [](const auto& info) {
                             return std::string(info.param == Disabling::Component ? "Component" : "Object");
                         });

TEST_F(LifetimeTest, TakeUntilDestroyOutlivesDisablingAndEndsWithTheObject) {
    int values = 0, completed = 0;
    channel.TakeUntilDestroy(holder).Subscribe([&](int) { ++values; }, [&] { ++completed; });
    object.SetActive(false);
    // Sent while the object is inactive and still counted; together with the value sent after
    // reactivation this makes 2.
    channel.OnNext(1);
    object.SetActive(true);
    channel.OnNext(2);
    EXPECT_EQ(values, 2);
    engine.Destroy(object);
    EXPECT_EQ(completed, 0);  // destruction waits for the end of the frame
    Tick();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(channel.HasObservers());
}

TEST_F(LifetimeTest, BindingMadeBeforeEnableWaitsForTheNextDisable) {
    object.SetActive(false);
    // The component is already inactive here, which does not count as the disable to wait for: the
    // stream stays open and passes the value sent below.
    channel.TakeUntilDisable(holder).Subscribe(holder.Values());
    Tick();
    channel.OnNext(1);
    EXPECT_EQ(holder.values, 1);
    EXPECT_EQ(holder.completions, 0);

    object.SetActive(true);
    holder.SetEnabled(false);
    EXPECT_EQ(holder.completions, 1);
    channel.OnNext(2);
    EXPECT_EQ(holder.values, 1);
}

TEST_F(LifetimeTest, StoppingTheComponentsRoutinesDoesNotEndTheStream) {
    channel.TakeUntilDisable(holder).Subscribe(holder.Values());
    // The binding must not depend on the component's routines: stopping them may neither end the
    // stream nor keep the later disable from ending it.
    holder.StopAllRoutines();
    Tick();
    channel.OnNext(1);
    EXPECT_EQ(holder.values, 1);
    EXPECT_EQ(holder.completions, 0);
    holder.SetEnabled(false);
    EXPECT_EQ(holder.completions, 1);
    channel.OnNext(2);
    EXPECT_EQ(holder.values, 1);
}

TEST_F(LifetimeTest, ComponentThatSubscribesOnEachEnableHoldsOneSubscription) {
    class Listener : public engine::Component {
    public:
        Subject<int>* channel = nullptr;
        int values = 0;
        void OnEnable() override {
            // The channel is assigned only after AddComponent returns, so an OnEnable that runs
            // before then finds null and subscribes nothing.
            if (channel) channel->TakeUntilDisable(*this).Subscribe([this](int) { ++values; });
        }
    };
    auto& listener = object.AddComponent<Listener>();
    listener.channel = &channel;
    // Each disable ends the subscription made by the enable before it, so only the last round's is
    // left. If they piled up, one value would be counted 3 times.
    for (int round = 0; round < 3; ++round) {
        listener.SetEnabled(false);
        Tick();
        listener.SetEnabled(true);
        Tick();
    }
    channel.OnNext(1);
    EXPECT_EQ(listener.values, 1);
}

TEST_F(LifetimeTest, ValueWatchBoundToAComponentStopsWhenItIsFreed) {
    // The getter reads through a raw pointer in every frame it is polled. Passing the holder as
    // first argument ties the polling to its life, so it stops without anyone keeping the handle.
    ObserveEveryValueChanged(holder, [h = &holder] { return h->ticks; }).Subscribe([](int) {});
    Tick();
    EXPECT_EQ(UpdateTasks(), 1u);
    engine.Destroy(object);
    Tick(2);  // the getter would read freed memory
    EXPECT_EQ(UpdateTasks(), 0u);
}

}  // namespace
}  // namespace rx
