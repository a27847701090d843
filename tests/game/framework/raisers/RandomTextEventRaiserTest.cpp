// The random text raiser: which texts it writes, where, and raiseOnce.
#include "game/framework/raisers/RandomTextEventRaiser.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using EventRaisers::Callbacks::RandomTextEventRaiser;

// Raises one event into a RandomTextEventRaiser and reads the chosen text back from a world label
// and a UI label. The fixture creates both labels and seeds the random generator, and Raiser()
// adds the component with its fields filled in. The text is written inside Raise(), so the labels
// can be read without stepping a frame; the removal of a raise-once raiser is checked after one.
class RandomTextEventRaiserTest : public ::testing::Test {
protected:
    RandomTextEventRaiserTest() { engine::Random::InitState(99); }

    Signalry::GameEvent trigger;
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    engine::TextLabel& world = scene.CreateObject("World").AddComponent<engine::TextLabel>();
    engine::UiText& ui = scene.CreateObject("Ui").AddComponent<engine::UiText>();

    RandomTextEventRaiser& Raiser(std::vector<std::string> texts, int repeatCount, bool raiseOnce) {
        return fwtest::AddConfigured<RandomTextEventRaiser>(scene, "Raiser", [&](RandomTextEventRaiser& r) {
            r.randomTexts = std::move(texts);
            r.richTextField = &world;
            r.uiTextField = &ui;
            r.eventRepeatCount = repeatCount;
            r.raiseOnce = raiseOnce;
            r.gameEvent = &trigger;
        });
    }
};

TEST_F(RandomTextEventRaiserTest, OneTextIsAlwaysWrittenToBothLabels) {
    Raiser({"Nice!"}, 0, false);
    for (int i = 0; i < 5; ++i) {
        // Emptied before each raise, so that text left by the previous pass can't satisfy the
        // check.
        world.SetText("");
        trigger.Raise();
        EXPECT_EQ(world.text(), "Nice!");
        EXPECT_EQ(ui.text(), "Nice!");
    }
}

TEST_F(RandomTextEventRaiserTest, EveryTextCanAppear) {
    Raiser({"a", "b", "c"}, 0, false);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        trigger.Raise();
        seen.insert(ui.text());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(RandomTextEventRaiserTest, RepeatCountAndRaiseOnce) {
    engine::Ref<RandomTextEventRaiser> raiser = &Raiser({"x"}, 2, true);
    trigger.Raise();
    EXPECT_EQ(ui.text(), "");
    // With a repeat count of 2 this is the first raise that writes. It also uses up raiseOnce: the
    // raiser has left the trigger by the time Raise() returns, and its component is gone after the
    // next step.
    trigger.Raise();
    EXPECT_EQ(ui.text(), "x");
    EXPECT_EQ(trigger.actionCount(), 0u);
    h.Step(1);
    EXPECT_FALSE(raiser);
}

}  // namespace
