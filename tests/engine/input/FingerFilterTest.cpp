/*
 * Checks which touches a FingerFilter passes on and the mean drag that GetScreenDelta takes over
 * them. The fixture puts three fingers down in one tick and moves them in a second, so a test body
 * starts with frame 2 just run and the deltas in place. GetFingers replaces what the shared vector
 * held, which lets one test call several filters in a row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/FingerFilter.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

// A 1080 x 1920 screen with a raycast image over the bottom 300 pixels; fingers 0 goes
// down on it, fingers 1 and 2 on the open screen.
class FingerFilterTest : public ::testing::Test {
protected:
    FingerFilterTest() {
        // Screen state is static and outlives a test, so it is reset before the canvas is built on
        // it.
        Screen::Reset();
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        RectTransform& bar = engine.CreateObject("bar", &canvas.transform()).AddComponent<RectTransform>();
        bar.SetAnchors({0, 0}, {1, 0});
        bar.SetPivot({0.5f, 0});
        bar.SetSizeDelta({0, 300});
        bar.SetAnchoredPosition({0, 0});
        bar.gameObject().AddComponent<Image>();

        // Presses take effect in the next tick. Giving them a tick of their own puts the moves in
        // the following frame, where they show as deltas of (100, 300), (10, 0) and (30, 20).
        input.PressFinger(0, {500, 150});
        input.PressFinger(1, {200, 1000});
        input.PressFinger(2, {800, 1200});
        engine.Tick(kDt);
        input.MoveFinger(0, {600, 450});  // leaves the bar: still started over it
        input.MoveFinger(1, {210, 1000});
        input.MoveFinger(2, {830, 1220});
        engine.Tick(kDt);
    }
    Engine engine;
    Input& input = engine.Service<Input>();
    std::vector<Finger> fingers;
};

TEST_F(FingerFilterTest, IgnoresFingersThatStartedOverTheInterface) {
    ASSERT_EQ(input.fingers().size(), 3u);
    EXPECT_TRUE(input.FindFinger(0)->startedOverGui);
    EXPECT_FALSE(input.FindFinger(1)->startedOverGui);

    FingerFilter filter;
    filter.GetFingers(input, fingers);
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].index, 1);
    EXPECT_EQ(fingers[1].index, 2);
    EXPECT_EQ(GetScreenDelta(fingers), Vector2(20, 10)) << "average of (10, 0) and (30, 20)";

    FingerFilter all(false);
    all.GetFingers(input, fingers);
    EXPECT_EQ(fingers.size(), 3u);
    // With the interface finger let in, the sums are 100 + 10 + 30 = 140 and 300 + 0 + 20 = 320,
    // over three fingers.
    EXPECT_EQ(GetScreenDelta(fingers), Vector2(140.f / 3.f, 320.f / 3.f));
}

TEST_F(FingerFilterTest, RequiredCountAndReleasedFingers) {
    input.ReleaseFinger(1);
    input.ReleaseFinger(2);
    engine.Tick(kDt);
    struct Case {
        int required;
        std::size_t passed;
    };
    // Finger 0 is filtered out, which leaves two. A required count of 0 sets no condition; another
    // count must match exactly or the result is empty, so both 1 and 3 pass nothing.
    for (const Case c : {Case{0, 2}, Case{2, 2}, Case{1, 0}, Case{3, 0}}) {
        FingerFilter filter;
        filter.requiredFingerCount = c.required;
        filter.GetFingers(input, fingers);
        EXPECT_EQ(fingers.size(), c.passed) << "released fingers count in their last frame; required " << c.required;
    }
    engine.Tick(kDt);
    FingerFilter().GetFingers(input, fingers);
    EXPECT_TRUE(fingers.empty());
    // The mean of no fingers is zero, so a caller needs no check for an empty list before using
    // the delta.
    EXPECT_EQ(GetScreenDelta(fingers), Vector2::zero());
}

}  // namespace
}  // namespace engine
