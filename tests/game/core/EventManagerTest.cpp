/*
 * Exercises the event bus, which has a channel per game event type and calls its subscribers
 * inside RaiseEvent. Tests subscribe callbacks that note a name or bump a counter, raise events
 * and compare the order and number of calls. A channel can be open, closed, when raising or
 * subscribing logs an error and reaches nobody, or absent, when looking it up logs and returns
 * null. The last test does without the fixture and fills the bus from a scene file instead of
 * code.
 */
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/RegisterCoreTypes.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() {
        engine::SceneObject& object = h.CodeScene("Game").CreateObject("Bus");
        bus = &object.AddComponent<EventManager>();
        bus->AddAllEventTypes();
    }

    harness::GameHarness h;
    EventManager* bus = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, HasOneChannelPerTypeAndIsTheSingleton) {
    EXPECT_EQ(EventManager::Instance(), bus);
    ASSERT_EQ(bus->events.size(), 17u);
    // Entries lie in the order of the enum's values. GetEvent returns a pointer into the list, so
    // it must not be kept across adding or erasing entries.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(bus->GetEvent(static_cast<GameEventType>(i)), &bus->events[i].gameEvent);
}

TEST_F(EventManagerTest, RaiseWithoutSubscribersDoesNothing) {
    bus->RaiseEvent(GameEventType::GameStart);
    EXPECT_TRUE(h.log().empty());
}

TEST_F(EventManagerTest, DeliversInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    // The same callable is subscribed first and third and is not merged: each raise makes three
    // calls, so two raises make six.
    auto a = [this] { calls.push_back("a"); };
    bus->SubscribeEvent(GameEventType::GameWon, a);
    bus->SubscribeEvent(GameEventType::GameWon, [this] { calls.push_back("b"); });
    bus->SubscribeEvent(GameEventType::GameWon, a);
    bus->SubscribeEvent(GameEventType::GameLost, [this] { calls.push_back("lost"); });

    bus->RaiseEvent(GameEventType::GameWon);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    bus->RaiseEvent(GameEventType::GameWon);
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(EventManagerTest, InnerRaiseIsDeliveredCompletelyBeforeTheOuterGoesOn) {
    bus->SubscribeEvent(GameEventType::GameWon, [this] {
        calls.push_back("won-1 in");
        // Raised while GameWon is still being delivered: both GameEnd callbacks run before this
        // call returns, and only then does won-2 get its turn.
        bus->RaiseEvent(GameEventType::GameEnd);
        calls.push_back("won-1 out");
    });
    bus->SubscribeEvent(GameEventType::GameWon, [this] { calls.push_back("won-2"); });
    bus->SubscribeEvent(GameEventType::GameEnd, [this] { calls.push_back("end-1"); });
    bus->SubscribeEvent(GameEventType::GameEnd, [this] { calls.push_back("end-2"); });

    bus->RaiseEvent(GameEventType::GameWon);
    EXPECT_EQ(calls, (std::vector<std::string>{"won-1 in", "end-1", "end-2", "won-1 out", "won-2"}));
}

TEST_F(EventManagerTest, ChannelWorksAsAStream) {
    int seen = 0;
    rx::Disposable d = bus->GetEvent(GameEventType::LevelLoaded)->Subscribe([&] { ++seen; });
    bus->RaiseEvent(GameEventType::LevelLoaded);
    d.Dispose();
    bus->RaiseEvent(GameEventType::LevelLoaded);
    EXPECT_EQ(seen, 1);
}

TEST_F(EventManagerTest, UnsubscribeEventDropsEveryoneOfThatTypeOnly) {
    bus->SubscribeEvent(GameEventType::GameStart, [this] { calls.push_back("start"); });
    bus->SubscribeEvent(GameEventType::GameEnd, [this] { calls.push_back("end"); });
    // Closes the whole channel rather than removing single callbacks, so a later raise is logged
    // as well as undelivered.
    bus->UnsubscribeEvent(GameEventType::GameStart);
    bus->UnsubscribeEvent(GameEventType::GameStart);  // closing twice is harmless

    bus->RaiseEvent(GameEventType::GameStart);
    bus->RaiseEvent(GameEventType::GameEnd);
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(h.Logged("GameStart channel is closed"));
}

TEST_F(EventManagerTest, DisablingClosesEveryChannelOnceAnythingWasSubscribed) {
    bus->SubscribeEvent(GameEventType::GameWon, [this] { calls.push_back("won"); });
    bus->SetEnabled(false);
    // Cleared so that the count below comes from the raises alone: one line for each of the 17
    // types, though just GameWon had a subscriber.
    h.ClearLog();

    for (int i = 0; i < 17; ++i) bus->RaiseEvent(static_cast<GameEventType>(i));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(h.CountLogged("channel is closed"), 17);
    EXPECT_EQ(h.log().front().level, engine::LogLevel::Error);

    bus->SubscribeEvent(GameEventType::GameStart, [this] { calls.push_back("late"); });
    EXPECT_EQ(h.CountLogged("channel is closed"), 18);
    bus->SetEnabled(true);  // closed channels stay closed
    bus->RaiseEvent(GameEventType::GameStart);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, DisablingWithNoSubscriptionLeavesChannelsOpen) {
    // With nothing subscribed yet the channels are not closed, so a bus switched off and on before
    // its first subscription still works.
    bus->SetEnabled(false);
    bus->SetEnabled(true);
    bus->SubscribeEvent(GameEventType::GameWon, [this] { calls.push_back("won"); });
    bus->RaiseEvent(GameEventType::GameWon);
    EXPECT_EQ(calls, (std::vector<std::string>{"won"}));
    EXPECT_TRUE(h.log().empty());
}

TEST_F(EventManagerTest, TypeWithoutEntryLogsAndDoesNothing) {
    bus->events.erase(bus->events.begin() + static_cast<int>(GameEventType::ReachedFinish));
    EXPECT_EQ(bus->GetEvent(GameEventType::ReachedFinish), nullptr);
    bus->SubscribeEvent(GameEventType::ReachedFinish, [this] { calls.push_back("finish"); });
    bus->RaiseEvent(GameEventType::ReachedFinish);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(h.CountLogged("no event entry for ReachedFinish"), 3);
}

TEST_F(EventManagerTest, RaisingAllocatesNothing) {
    int delivered = 0;
    for (int i = 0; i < 3; ++i) bus->SubscribeEvent(GameEventType::WeaponEvolve, [&delivered] { ++delivered; });
    // Makes each GameEnd raise a nested event, so the window also covers raising from inside a
    // callback: 10 rounds times 3 subscribers gives 30.
    bus->SubscribeEvent(GameEventType::GameEnd, [this] { bus->RaiseEvent(GameEventType::WeaponEvolve); });
    long allocations;
    {
        // Opened after the subscriptions, which may allocate, and read before the checks, so it
        // counts the raises alone.
        support::AllocationWindow window;
        for (int i = 0; i < 10; ++i) {
            bus->RaiseEvent(GameEventType::GameEnd);
            bus->RaiseEvent(GameEventType::GameStart);
        }
        allocations = window.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(delivered, 30);
}

// A subscriber in a level scene goes before the bus of the main scene: from then on it
// is not called (its callback reads its own members, freed with it). Disabling it is not
// an end: it keeps hearing.
TEST_F(EventManagerTest, ASubscriptionEndsWithTheComponentThatMadeIt) {
    struct Listener : engine::Component {
        int heard = 0;
        void Awake() override {
            // Passing the component as owner ties the subscription to its life, so nothing has to
            // unsubscribe by hand.
            EventManager::Instance()->SubscribeEvent(GameEventType::GameStart, *this, [this] { ++heard; });
        }
    };
    engine::Scene& level = h.CodeScene("Level1");
    Listener& kept = level.CreateObject("Kept").AddComponent<Listener>();
    Listener& doomed = level.CreateObject("Doomed").AddComponent<Listener>();
    // Turns false once the component is gone. The test steps a frame and checks this before
    // raising again, so the raise is known to come after the destruction.
    engine::Ref<Listener> doomedRef = &doomed;
    kept.SetEnabled(false);
    bus->RaiseEvent(GameEventType::GameStart);
    EXPECT_EQ(kept.heard, 1);
    EXPECT_EQ(doomed.heard, 1);

    h.engine().Destroy(doomed.gameObject());
    h.Step(1);
    ASSERT_FALSE(doomedRef);
    bus->RaiseEvent(GameEventType::GameStart);
    EXPECT_EQ(kept.heard, 2);

    h.engine().scenes().UnloadSceneAsync(level);
    h.Step(2);
    bus->RaiseEvent(GameEventType::GameStart);  // both gone: nobody is reached
    // kept was destroyed with its scene and must not be read any more, so the empty log is what is
    // left to check.
    EXPECT_TRUE(h.log().empty());

    // Made in the owner's OnDestroy: ends at once.
    struct LateListener : engine::Component {
        int* heard = nullptr;
        void OnDestroy() override {
            // The callback captures a copy of the pointer instead of this, so a wrongly kept
            // subscription would bump the counter rather than read a destroyed component.
            EventManager::Instance()->SubscribeEvent(GameEventType::GameEnd, *this, [h = heard] { ++*h; });
        }
    };
    int late = 0;
    auto& lateListener = h.CodeScene("Level2").CreateObject("Late").AddComponent<LateListener>();
    lateListener.heard = &late;
    h.engine().Destroy(lateListener);
    h.Step(1);
    bus->RaiseEvent(GameEventType::GameEnd);
    EXPECT_EQ(late, 0);
}

TEST(EventManagerDataTest, EntriesLoadFromASceneFileByTypeName) {
    // Declared before the harness, so the folder outlives everything that reads from it.
    support::TempFolder content;
    const std::string path = content.Write("scenes/Game.scene.json", R"({"objects": [{"name": "Bus", "components": [
        {"type": "EventManager", "events": [{"eventType": "GameStart"}, {"eventType": "WeaponEvolve"}]}]}]})");
    harness::GameHarness h;
    auto& resources = h.engine().Service<data::Resources>();
    resources.SetContentRoot(content.root());
    // The scene file names its components by type, so the types must be registered before Load.
    RegisterCoreTypes(resources.registry());
    engine::Scene& scene = h.CodeScene("Game");
    ASSERT_FALSE(data::SceneLoader::Load(scene, path, resources).has_value()) << h.log().front().text;

    EventManager* bus = EventManager::Instance();
    ASSERT_NE(bus, nullptr);
    ASSERT_EQ(bus->events.size(), 2u);
    int evolved = 0;
    bus->SubscribeEvent(GameEventType::WeaponEvolve, [&] { ++evolved; });
    bus->RaiseEvent(GameEventType::WeaponEvolve);
    EXPECT_EQ(evolved, 1);
    // The file lists two types and nothing adds the rest, so GameWon has no channel.
    EXPECT_EQ(bus->GetEvent(GameEventType::GameWon), nullptr);
}

}  // namespace
