// OnClick answers clicks of its object's button while enabled.
#include "game/framework/raisers/OnClick.h"

#include <gtest/gtest.h>

#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using CorvelFramework::Game::Input::OnClick;

using fwtest::Counter;

// Clicks a button from code and counts how often the OnClick component on the same object passes
// the click on, which it does only while the component is enabled and the button interactable.
TEST(OnClickTest, ClicksOfTheButtonInvokeTheResponseWhileEnabled) {
    Counter clicks;
    harness::GameHarness h;
    engine::SceneObject& o = h.CodeScene().CreateObject("Play");
    auto& button = o.AddComponent<engine::Button>();
    auto& onClick = o.AddComponent<OnClick>();
    onClick.onClicked.AddListener(Signalry::Action<>::Of<&Counter::Hit>(clicks));

    button.Click();
    EXPECT_EQ(clicks.count, 1);

    onClick.SetEnabled(false);
    button.Click();
    EXPECT_EQ(clicks.count, 1);
    // Disabling takes the subscription off the button itself; it does not merely ignore the click.
    EXPECT_EQ(button.onClick.listenerCount(), 0);

    onClick.SetEnabled(true);
    // OnClick is enabled again here, so the count staying at 1 is down to the button alone.
    button.SetInteractable(false);
    button.Click();
    EXPECT_EQ(clicks.count, 1);
    button.SetInteractable(true);
    button.Click();
    EXPECT_EQ(clicks.count, 2);
}

}  // namespace
