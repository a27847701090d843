/*
 * Spot-checks Vector2 angles, lengths and damped motion, mainly where a special case applies.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector2Test, AnglesAndLengths) {
    // Counter-clockwise is positive, with y pointing up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90, 1e-4f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    // The distance is 5, so a step of 2.5 ends halfway, at (1.5, 2).
    EXPECT_LT(Vector2::Distance(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.5f), Vector2(1.5f, 2)), 1e-6f);
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 10), Vector2(3, 4));
}

TEST(Vector2Test, SmoothDampSnapsOnOvershoot) {
    Vector2 v(0, 100);
    EXPECT_EQ(Vector2::SmoothDamp(Vector2(), Vector2(0, 1), v, 0.3f, Mathf::Infinity, 0.1f), Vector2(0, 1));
    // The snap clears the velocity, so the next step starts at rest.
    EXPECT_EQ(v, Vector2::zero());
}

}  // namespace
}  // namespace engine
