/*
 * Drives a single slider through its setters and checks what comes out in three places: the stored
 * value, the list of notified values, and the anchors of a fill rectangle. The fixture's listener
 * appends each notified value to a vector, so a test compares the whole history at once. No frame
 * is ticked, so effects must show as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

class SliderTest : public ::testing::Test {
protected:
    SliderTest() : slider(engine.CreateObject("bar").AddComponent<Slider>()) {
        slider.onValueChanged.AddListener([this](float v) { notified.push_back(v); });
    }
    // Must stay declared before slider, whose initializer creates the object through this engine.
    Engine engine;
    Slider& slider;
    std::vector<float> notified;
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, value;
    };
    // With whole numbers on, 3.6 becomes 4 but the tie 2.5 becomes 2, so a half is not simply
    // rounded up.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {2, 12, false, 1.5f, 2},     {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},
        {0, 3.f, false, -0.001f, 0},
    };
    // The rows share one slider, so each starts from the value and range the row before left; only
    // the state after SetValue is checked.
    for (const Case& c : cases) {
        slider.SetWholeNumbers(c.whole);
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << "[" << c.min << ", " << c.max << "] <- " << c.set;
    }
}

TEST_F(SliderTest, NotifiesOnlyWhenTheValueMoves) {
    slider.SetMaxValue(10);
    slider.SetValue(4);
    slider.SetValue(4);
    slider.SetValue(12);    // clamps to 10
    slider.SetValue(11);    // still 10: no change
    slider.SetMaxValue(5);  // the range shrinks under the value
    slider.SetValueWithoutNotify(1);
    // The second 4 and the 11, which clamps to the 10 already held, add no entry; the silent 1
    // shows only in value().
    EXPECT_EQ(notified, (std::vector<float>{4, 10, 5}));
    EXPECT_FLOAT_EQ(slider.value(), 1);
}

TEST_F(SliderTest, FillFollowsTheValue) {
    RectTransform& fill = engine.CreateObject("fill", &slider.transform()).AddComponent<RectTransform>();
    slider.SetFillRect(&fill);
    slider.SetMaxValue(4);
    slider.SetValue(1);
    EXPECT_EQ(fill.anchorMin(), Vector2(0, 0));
    EXPECT_EQ(fill.anchorMax(), Vector2(0.25f, 1));
    slider.SetDirection(SliderDirection::TopToBottom);
    // The fill covers 1/4 of the bar. Measured from the top, it spans 1 - 0.25 = 0.75 up to 1
    // vertically and the full width.
    EXPECT_EQ(fill.anchorMin(), Vector2(0, 0.75f));
    EXPECT_EQ(fill.anchorMax(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
}

}  // namespace
}  // namespace engine
