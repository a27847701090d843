#include "engine/services/DisplaySafeArea.h"

#include <gtest/gtest.h>

#include "engine/ui/Screen.h"

namespace engine {
namespace {

// The screen's version is what layouts watch: it must move exactly when the safe area
// the screen reports changes.
TEST(DisplaySafeAreaTest, ReachesTheScreenOnlyWhenItChangesOrTheScreenDroppedIt) {
    Screen::Reset();
    DisplaySafeArea safeArea;
    const Rect notch(0.f, 0.f, 1080.f, 1800.f);

    safeArea.Apply(notch);
    EXPECT_EQ(Screen::safeArea().height, 1800.f);
    const unsigned applied = Screen::version();
    safeArea.Apply(notch);
    EXPECT_EQ(Screen::version(), applied) << "an unchanged safe area was applied again";

    // A new resolution drops the screen's safe area: the display's comes back.
    Screen::SetResolution(720, 1280);
    safeArea.Apply(notch);
    EXPECT_EQ(Screen::safeArea().height, 1800.f);

    safeArea.Apply(Rect(0.f, 40.f, 720.f, 1200.f));
    EXPECT_EQ(Screen::safeArea().y, 40.f);
    Screen::Reset();
}

}  // namespace
}  // namespace engine
