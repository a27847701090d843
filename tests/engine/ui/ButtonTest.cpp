/*
 * Clicks a button from code and checks which listeners run and when a click is refused. The
 * fixture builds a panel with the button as its child, so state set on the panel can reach the
 * button. Listeners append letters to a shared log, which turns the order of calls into a string
 * to compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest()
        : panel(engine.CreateObject("panel")),
          button(engine.CreateObject("button", &panel.transform()).AddComponent<Button>()) {}
    // Declared first because the references below are bound to objects this engine creates, and
    // members are initialized in declaration order.
    Engine engine;
    SceneObject& panel;
    Button& button;
    std::string log;
};

TEST_F(ButtonTest, ListenersRunInOrderOverTheListAsItWasWhenTheClickBegan) {
    // Captured by reference: the first listener needs the second one's id, which is known only
    // after both are added.
    int second = 0;
    button.onClick.AddListener([&] {
        log += "a";
        button.onClick.RemoveListener(second);              // removed during the click: skipped
        button.onClick.AddListener([&] { log += "new"; });  // added during the click: next time
    });
    second = button.onClick.AddListener([&] { log += "b"; });
    button.onClick.AddListener([&] { log += "c"; });

    EXPECT_TRUE(button.Click());
    // Neither "b" nor "new" appears: a removal takes effect within the running click, an addition
    // does not.
    EXPECT_EQ(log, "ac");
    log.clear();
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&] { log += "d"; });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(log, "d");
    EXPECT_EQ(button.onClick.listenerCount(), 1);
}

TEST_F(ButtonTest, RemovingAllDuringAClickStopsTheRest) {
    button.onClick.AddListener([&] {
        log += "a";
        button.onClick.RemoveAllListeners();
    });
    button.onClick.AddListener([&] { log += "b"; });
    button.Click();
    button.Click();
    // The second click finds an empty list, so the log stays at one letter.
    EXPECT_EQ(log, "a");
}

TEST_F(ButtonTest, OnlyAClickableButtonClicks) {
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();

    struct Case {
        const char* name;
        void (*set)(Button&, CanvasGroup&, bool);
    };
    const Case cases[] = {
        {"interactable", [](Button& b, CanvasGroup&, bool on) { b.SetInteractable(on); }},
        {"enabled", [](Button& b, CanvasGroup&, bool on) { b.SetEnabled(on); }},
        {"active", [](Button& b, CanvasGroup&, bool on) { b.gameObject().SetActive(on); }},
        {"group interactable", [](Button&, CanvasGroup& g, bool on) { g.SetInteractable(on); }},
    };
    // Each case is switched off and on again, so the next starts from a clickable button and a
    // refusal can be blamed on one setting. Four cases give the four clicks counted below.
    for (const Case& c : cases) {
        c.set(button, group, false);
        EXPECT_FALSE(button.Click()) << c.name;
        c.set(button, group, true);
        EXPECT_TRUE(button.Click()) << c.name;
    }
    EXPECT_EQ(clicks, 4);
}

}  // namespace
}  // namespace engine
