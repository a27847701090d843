/*
 * Checks the easing curves through tween::Evaluate, which maps progress t to eased progress. One
 * table drives the test of each curve's start, midpoint, end and data name. The other tests cover
 * Unset, the optional overshoot argument of OutBack and values of t outside 0 to 1. Nothing here
 * needs an engine or a frame.
 */
#include "tween/Ease.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using tween::Ease;

struct Row {
    Ease ease;
    std::string_view name;
    float half;  // value at t = 0.5
};

// The standard curves at their midpoint (overshoot 1.70158 for Back).
const Row kRows[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710677f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, CurvesAtStartMiddleAndEnd) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Both ends are compared exactly, while the midpoint may be off by 1e-5, since sines and
        // powers round.
        EXPECT_EQ(tween::Evaluate(row.ease, 0.f), 0.f);
        EXPECT_NEAR(tween::Evaluate(row.ease, 0.5f), row.half, 1e-5f);
        EXPECT_EQ(tween::Evaluate(row.ease, 1.f), 1.f);
        // The data name of each value is its own.
        EXPECT_EQ(engine::EnumNames<Ease>::names[static_cast<int>(row.ease)], row.name);
    }
    // Unset has no row in the table, so its name is checked apart.
    EXPECT_EQ(engine::EnumNames<Ease>::names[0], "Unset");
}

TEST(EaseTest, UnsetIsTheDefaultOutQuad) {
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(tween::Evaluate(Ease::Unset, t), tween::Evaluate(Ease::OutQuad, t));
}

TEST(EaseTest, OutBackOvershootsThenSettles) {
    float peak = 0.f;
    // Samples t from 0.01 to 0.99; the peak lies near t = 0.58.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, tween::Evaluate(Ease::OutBack, i / 100.f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);  // about 10% past the end with the usual overshoot
    // With overshoot 3 the midpoint is 1 - 4 * 0.125 + 3 * 0.25 = 1.25, against about 1.088 by
    // default.
    EXPECT_GT(tween::Evaluate(Ease::OutBack, 0.5f, 3.f), tween::Evaluate(Ease::OutBack, 0.5f));
    EXPECT_EQ(tween::Evaluate(Ease::OutBack, 1.f, 3.f), 1.f);
}

TEST(EaseTest, ClampsOutsideTheUnitRange) {
    // These two curves leave the 0 to 1 range by themselves, so a missing clamp would show: InBack
    // carried on to 1.5 gives about 5.3.
    EXPECT_EQ(tween::Evaluate(Ease::OutElastic, -0.5f), 0.f);
    EXPECT_EQ(tween::Evaluate(Ease::InBack, 1.5f), 1.f);
}

}  // namespace
