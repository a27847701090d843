/*
 * Checks Mathf's scalar helpers against small tables and hand-computed values: angles in degrees,
 * rounding, repetition, comparison and damped motion. SmoothDamp keeps its velocity in a variable
 * owned by the caller and updates it in place, so the looped tests pass both the last position and
 * that same velocity into the next step. A velocity left over from another motion would change the
 * result, which is why it is reset between cases.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    struct Case { float current, target, expected; };
    // The raw difference is brought into (-180, 180] by whole turns: 350 to 10 is -340, plus 360
    // gives 20, and 0 to 181 gives 181 - 360 = -179.
    const Case cases[] = {
        {0, 10, 10},     {10, 0, -10},   {350, 10, 20},  {10, 350, -20}, {0, 360, 0},
        {720, 0, 0},     {0, -1, -1},    {0, 181, -179}, {0, 179, 179},
        // The half-turn is reported as +180 from either side, never -180.
        {0, 180, 180},   {180, 0, 180},  {0, -180, 180}, {-90, 90, 180}, {0, 540, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, AngleHelpersGoTheShortWayAcrossZero) {
    // The result is not wrapped to 0..360: half of the 20 degree gap added to 350 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step larger than the 20 degree gap returns the target as it was passed in, 10, and not its
    // unwrapped equal 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(MathfTest, RoundingHalvesGoToEven) {
    struct Case { float in; int expected; };
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {3.5f, 4},      {-0.5f, 0},    {-1.5f, -2},
        {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3},
        // floor(x + 0.5) gets this one wrong: 0.49999997 + 0.5 rounds to 1 in float.
        {0.49999997f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
    }
    // Flooring goes towards negative infinity, so -0.5 gives -1 where a plain cast to int would
    // give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);  // saturates instead of overflowing
}

TEST(MathfTest, RepeatAndPingPongHandleNegatives) {
    struct Case { float t, length, repeat, pingPong; };
    // Repeat adds or removes whole lengths, so -1 becomes 2. PingPong has a period of twice the
    // length: 4 lies 1 past the peak at 3 and folds back to 2, and -4 is the same as 2.
    const Case cases[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1}, {3, 3, 0, 3}, {4, 3, 1, 2}, {7, 3, 1, 1},
        {-1, 3, 2, 1}, {-3, 3, 0, 3}, {-4, 3, 2, 2}, {-0.5f, 3, 2.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

TEST(MathfTest, ScalarBasics) {
    // Zero of either sign counts as positive, so Sign never returns 0 for these inputs.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, -3), -3);  // negative delta moves away
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // An empty range would divide by zero; the result is defined as 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_LT(0.0f, Mathf::Epsilon);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing positive below it
}

TEST(MathfTest, ApproximatelyIsRelativeWithATinyFloor) {
    // The tolerance grows with the operands: a gap of 0.5 passes at 1e6, while 0.00001 already
    // fails at 1. Next to zero a relative tolerance would vanish, so a fixed floor between 1e-44
    // and 1e-42 takes over.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-44f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-42f));
}

TEST(MathfTest, SmoothDampMatchesHandComputedStep) {
    // omega = 2, x = 0.2, e = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.8189472.
    float v = 0.0f;
    // With offset -10 and no velocity, the step term is 2 * -10 * 0.1 = -2. The position is then
    // 10 - 12 * e and the velocity 2 * 2 * e.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, v, 1.0f, Mathf::Infinity, 0.1f), 0.1726341f, 1e-5f);
    EXPECT_NEAR(v, 3.2757886f, 1e-5f);

    // maxSpeed 5 caps the change at 5 * smoothTime: it behaves as if the target were 5.
    v = 0.0f;
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 100.0f, v, 1.0f, 5.0f, 0.1f), 0.0863170f, 1e-5f);
    EXPECT_NEAR(v, 1.6378943f, 1e-5f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    for (float target : {10.0f, -4.0f}) {
        float current = 0.0f, v = 0.0f;
        // 300 steps of 1/60 s cover 5 s, many times the smooth time of 0.3 s, so the remaining
        // distance should be negligible.
        for (int i = 0; i < 300; ++i) {
            float next = Mathf::SmoothDamp(current, target, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
            ASSERT_GE(std::fabs(target - current), std::fabs(target - next)) << "step " << i;
            // Multiplying by the target makes one test serve both signs: the product stays at or
            // above 0 while the value is still on its starting side.
            ASSERT_GE((target - next) * target, 0.0f) << "crossed the target at step " << i;
            current = next;
        }
        EXPECT_NEAR(current, target, 1e-3f);
    }
}

TEST(MathfTest, SmoothDampSnapsOntoTargetWhenAStepWouldCrossIt) {
    float v = 100.0f;  // far too fast: the step would carry it past 1
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v, 0.3f, Mathf::Infinity, 0.1f), 1.0f);
    // Snapping also clears the velocity; if it kept its old value, the next call would push the
    // value off the target again.
    EXPECT_EQ(v, 0.0f);

    // Sitting on the target with a zero time step must not produce NaN.
    v = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, v, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(MathfTest, SmoothDampAngleCrossesTheSeamForwards) {
    float angle = 350.0f, v = 0.0f;
    for (int i = 0; i < 200; ++i) {
        float next = Mathf::SmoothDampAngle(angle, 10.0f, v, 0.2f, Mathf::Infinity, 0.02f);
        ASSERT_GE(next, angle) << "turned the long way at step " << i;
        ASSERT_LE(next, 370.0f) << "overshot at step " << i;
        angle = next;
    }
    // The angle climbs past 360 without wrapping, so it settles at 370, and DeltaAngle confirms
    // that this is the same heading as 10.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
