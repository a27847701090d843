/*
 * Checks the vector arithmetic against worked values: axes, normalizing, moving, angles,
 * projections, damping and conversions. Results that involve rounding go through a helper with a
 * tolerance, while exact comparison is kept for values that must come out unchanged, such as zero
 * or a target that was reached. Identities that can be evaluated at compile time are static
 * assertions and fail the build.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace vector3_test {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(Vector3Test, AxesAreLeftHandedYUp) {
    static_assert(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    static_assert(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    static_assert(-Vector3::forward() == Vector3::back() && -Vector3::up() == Vector3::down());
    static_assert(Vector3(1, 2, 3)[2] == 3);
}

// A vector too short to have a reliable direction gives zero. The limit lies between the two
// lengths tried, 1e-6 and 1e-4.
TEST(Vector3Test, NormalizedIsZeroBelowThreshold) {
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    ExpectNear(Vector3(1e-4f, 0, 0).normalized(), Vector3::right());
    ExpectNear(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    Vector3 v(0, 5, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::up());
}

TEST(Vector3Test, MoveTowardsStopsOnTarget) {
    struct Case { Vector3 from, to; float step; Vector3 expected; };
    // From the origin to (3, 0, 4) is 5 units, so a step of 2.5 goes halfway and steps of 5 or 100
    // both end on the target. In the last case the distance is 0, which must not lead to a
    // division by zero.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{0, 0, 0}, {3, 0, 4}, 2.5f, {1.5f, 0, 2}},
        {{0, 0, 0}, {3, 0, 4}, 5, {3, 0, 4}},
        {{0, 0, 0}, {3, 0, 4}, 100, {3, 0, 4}},
        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) ExpectNear(Vector3::MoveTowards(c.from, c.to, c.step), c.expected);
}

TEST(Vector3Test, AnglesAndProjections) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::forward()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3::right()), 45, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3::down()), 180, 1e-4f);
    // A zero vector has no direction, and the angle is then 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    // Positive about up turns forward to right, as a positive yaw does.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4f);

    // The axis need not have length 1: the dot product 6 over the squared length 4 is 1.5, and 1.5
    // times (0, 2, 0) is (0, 3, 0). The plane form keeps the remainder, (2, 0, 4).
    ExpectNear(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 2, 0)), Vector3(0, 3, 0));
    ExpectNear(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3(0, 2, 0)), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3::zero()), Vector3::zero());
    ExpectNear(Vector3::ClampMagnitude(Vector3(3, 0, 4), 2.5f), Vector3(1.5f, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 0, 4), 6), Vector3(3, 0, 4));
    // The factor is held to 1, so 2.0 ends at the target and not beyond it.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
}

TEST(Vector3Test, SmoothDampMatchesScalarAndSnapsOnOvershoot) {
    // Along one axis the vector form must give the scalar result.
    Vector3 v;
    // The velocity is passed by reference and updated, so it carries over between calls and has to
    // be reset before each new case.
    Vector3 r = Vector3::SmoothDamp(Vector3::zero(), Vector3(0, 0, 10), v, 1.0f, Mathf::Infinity, 0.1f);
    ExpectNear(r, Vector3(0, 0, 0.1726341f));
    ExpectNear(v, Vector3(0, 0, 3.2757886f));

    // The speed cap limits the length of the change, not each component.
    v = Vector3::zero();
    // A speed of 5 over a smoothing time of 1 limits the change to 5 units along (0.6, 0, 0.8).
    // That is half the 10 units above, so the move is half of 0.1726341.
    r = Vector3::SmoothDamp(Vector3::zero(), Vector3(300, 0, 400), v, 1.0f, 5.0f, 0.1f);
    ExpectNear(r, Vector3(0.6f, 0, 0.8f) * 0.0863170f);

    // At this speed the step would pass the target, so the result is the target itself and the
    // velocity drops to zero.
    v = Vector3(0, 0, 100);
    r = Vector3::SmoothDamp(Vector3::zero(), Vector3(0, 0, 1), v, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(r, Vector3(0, 0, 1));
    EXPECT_EQ(v, Vector3::zero());
}

TEST(Vector3Test, ConversionsBetweenSizes) {
    // Going up from two components fills z with 0; going down drops the last component.
    static_assert(Vector3(Vector2(1, 2)) == Vector3(1, 2, 0));
    static_assert(Vector2(Vector3(1, 2, 3)) == Vector2(1, 2));
    static_assert(Vector3(Vector4(1, 2, 3, 4)) == Vector3(1, 2, 3));
    static_assert(Vector4(Vector3(1, 2, 3), 1) == Vector4(1, 2, 3, 1));
}

}  // namespace vector3_test
}  // namespace engine
