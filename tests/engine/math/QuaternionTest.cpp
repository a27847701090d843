/*
 * Pins the conventions of Quaternion: angles in degrees, left-handed turns, and products whose
 * right-hand factor acts first. Many checks rotate a known vector and compare where it lands,
 * which does not depend on the sign of the quaternion. Where two rotations are compared directly,
 * SameRotation ignores the sign, while == also demands that it match. Conversions back to Euler
 * angles are compared as angles only where those are unique, and otherwise as rotations.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Every message carries the whole expected vector, because the callers loop over tables and a
// single component would not tell which case failed.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
    EXPECT_NEAR(actual.y, expected.y, tol) << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
    EXPECT_NEAR(actual.z, expected.z, tol) << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation; operator== tells them apart, this does not.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tol = 1e-5f) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations. With tol = 1e-5 the half angle may reach about 0.0045 rad, so rotations up to
    // roughly 0.5 degrees apart pass. Both inputs must have unit length, since a longer one would
    // inflate the product.
    float d = std::fabs(Quaternion::Dot(a, b));
    if (d > 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << "), |dot| = " << d;
}

TEST(QuaternionTest, SingleAxisEulerTurnsFollowTheLeftHandRule) {
    struct Case { Vector3 euler, input, expected; };
    // Turning about one axis at a time checks the direction of each turn apart from the order of
    // composition. The 180 degree row cannot reveal a wrong direction, as both ways end at the
    // same place.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // right -z90-> up -x90-> forward -y90-> right. Any other order ends elsewhere
    // (y, x, z for instance gives left).
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
    // Leaving out one turn isolates a pair: here z takes right to up and x takes up to forward. In
    // the next line x takes forward to down, which the y turn then leaves in place.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());

    // Written outermost first: the 50 degree turn about forward is applied first, then 30 about
    // right, then 40 about up.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 40, 50), composed));
    EXPECT_TRUE(Quaternion::Euler(30, 40, 50) == composed);  // same sign as the product, too
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Already in the reported range (x within [0, 90) or (270, 360)), so the angles
    // themselves come back, not just the rotation.
    const Vector3 canonical[] = {
        {0, 0, 0},      {30, 40, 50},  {10, 200, 300}, {80, 10, 20},  {300, 359, 1},   {45, 180, 90},
        {0, 359.9f, 0}, {0, 0, 180},   {350, 90, 270}, {89, 30, 40},  {89.9f, 30, 40}, {271, 30, 40},
        {270.1f, 123, 321},
    };
    for (Vector3 e : canonical) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Near x = 90 or 270 the sine of x is almost flat, so a tiny error in the quaternion
        // becomes a much larger error in the angle. Only the 89.9 and 270.1 rows fall into the
        // looser band.
        float tol = (e.x > 89.5f && e.x < 270.5f) ? 2e-2f : 1e-3f;  // float quaternion near the lock
        // DeltaAngle treats 359.9999 and 0 as neighbours, which a plain difference would not.
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0, tol) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0, tol) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0, tol) << e.x << " " << e.y << " " << e.z;
    }
    // Outside that range, or exactly at the lock, only the rotation is unique.
    const Vector3 other[] = {
        {90, 30, 0}, {90, 30, 20}, {-90, 50, 10}, {270, 50, 10}, {120, 10, 0}, {-30, -40, -50}, {180, 180, 180},
        {400, 0, 0},
    };
    // (120, 10, 0) and (60, 190, 180), for example, are the same rotation, so the input angles
    // cannot be expected back. What must hold is that each angle lies in [0, 360) and that they
    // rebuild the rotation.
    for (Vector3 e : other) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q)) << e.x << " " << e.y << " " << e.z;
    }
    // At the lock y and z turn about the same axis, so the split between them is a convention: the
    // whole turn is reported in y and z stays 0.
    ExpectNear(Quaternion::Euler(90, 30, 0).eulerAngles(), Vector3(90, 30, 0), 1e-2f);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUp) {
    const Vector3 directions[] = {
        Vector3::forward(), Vector3::right(), Vector3::back(), Vector3::left(), {1, 1, 1}, {0, -1, 1}, {3, 0, -4},
        {-0.2f, 0.9f, -0.1f},
    };
    for (Vector3 f : directions) {
        Quaternion q = Quaternion::LookRotation(f);
        // Some directions are not of unit length, so the rotated forward is compared with the
        // normalized one.
        ExpectNear(q * Vector3::forward(), f.normalized());
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0, 1e-5f);  // no roll
        EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0);               // not upside down
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
    // This direction slopes 45 degrees downwards, and a positive x turn is the one that tips
    // forward down.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
    // A custom up rolls the camera: looking forward with up = right.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
    // Degenerate input still gives a usable rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    // A zero vector gives no direction to look in, so the result falls back to identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(QuaternionTest, FromToRotationIncludingOpposites) {
    struct Case { Vector3 from, to; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up()}, {Vector3(1, 2, 3), Vector3(-3, 0, 1)}, {Vector3::forward(), Vector3::back()},
        {Vector3::up(), Vector3::down()},    {Vector3::right(), Vector3::right()},
    };
    // Opposite vectors have a zero cross product and any perpendicular axis is valid, so only the
    // landing point is checked and not the quaternion itself.
    for (const Case& c : cases) ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());
}

TEST(QuaternionTest, InverseAngleAndInterpolation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));

    Quaternion yaw30 = Quaternion::Euler(0, 30, 0), yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(yaw30, yaw90), 60, 1e-3f);
    // Both quaternions describe one rotation, so the angle must be 0 and not 360.
    EXPECT_NEAR(Quaternion::Angle(yaw90, Quaternion(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w)), 0, 1e-3f);

    Quaternion id = Quaternion::identity();
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 2.0f), yaw90));  // clamped
    // Without clamping, t = 2 continues along the arc and doubles the 90 degree turn to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(id, yaw90, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The negated end is the same rotation; interpolation must still take the short arc.
    Quaternion negated(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // At t = 0.5 Lerp meets Slerp by symmetry, so both can be held to 45 degrees; at other inner
    // values they would differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(id, negated, 0.5f), Quaternion::Euler(0, 45, 0)));

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(id, yaw90, 30), yaw30));
    // A step of 200 exceeds the 90 degrees left, so the end is returned without overshooting.
    EXPECT_TRUE(Quaternion::RotateTowards(id, yaw90, 200) == yaw90);
}

TEST(QuaternionTest, EqualityIsApproximate) {
    EXPECT_TRUE(Quaternion() == Quaternion::identity());
    // 0.01 degrees counts as equal and 1 degree does not, so the tolerance of == lies between the
    // two.
    EXPECT_TRUE(Quaternion::Euler(0, 0.01f, 0) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Euler(0, 1, 0) != Quaternion::identity());
    EXPECT_TRUE(Quaternion(0, 0, 0, 2).normalized() == Quaternion::identity());
    // Zero length cannot be divided out; identity is returned in place of NaN components.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).normalized() == Quaternion::identity());
}

}  // namespace
}  // namespace engine
