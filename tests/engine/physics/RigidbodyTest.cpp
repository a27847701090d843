/*
 * Steps a small physics scene and compares each body's velocity, position and spin with values
 * worked out by hand. Body places an object, gives it a sphere unless told not to, and returns its
 * Rigidbody; the test then sets fields or pushes it and calls Step. Ground contact is expected at
 * y = 0, so a body with the 0.5 radius sphere rests at 0.5. Exact comparisons mark results that
 * must be clamped or left untouched, while tolerances allow for rounding in integrated values.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

// Must equal the time one Step advances, because the expected values below are built from it.
constexpr float kDt = 0.02f;

struct BodyScene : PhysicsScene {
    // The object belongs to the scene, so the returned reference is good only while this BodyScene
    // lives.
    Rigidbody& Body(Vector3 position, bool withCollider = true) {
        SceneObject& o = scene.CreateObject("body");
        o.transform().SetPosition(position);
        if (withCollider) o.AddComponent<SphereCollider>();  // radius 0.5
        return o.AddComponent<Rigidbody>();
    }
};

TEST(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
    BodyScene s;
    Rigidbody& rb = s.Body({0.f, 5.f, 0.f});
    // Semi-implicit Euler: after n steps v = -g n dt, and y has dropped by g dt² n(n+1)/2.
    for (int i = 0; i < 10; ++i) s.Step();
    // Ten steps give v = -1.962 and a drop of 9.81 * 0.0004 * 55 = 0.216, so y is about 4.784.
    EXPECT_NEAR(rb.velocity.y, -9.81f * 10 * kDt, 1e-4f);
    EXPECT_NEAR(rb.position().y, 5.f - 9.81f * kDt * kDt * 55, 1e-4f);

    float lowest = 1e9f;
    // A 4.5 m fall takes about 0.96 s, or 48 steps; 150 more leave ample time to settle. The
    // minimum is taken after each step, so even a single step of sinking would fail.
    for (int i = 0; i < 150; ++i) {
        s.Step();
        lowest = std::min(lowest, rb.GetComponent<SphereCollider>()->bounds().min().y);
    }
    EXPECT_GE(lowest, 0.f) << "the collider never sinks into the ground";
    EXPECT_NEAR(rb.position().y, 0.5f, 1e-5f);
    EXPECT_EQ(rb.velocity.y, 0.f);
}

TEST(RigidbodyTest, GroundFrictionStopsASlide) {
    BodyScene s;
    // Starts at y = radius, already touching, so friction acts from the first step.
    Rigidbody& rb = s.Body({0.f, 0.5f, 0.f});
    rb.velocity = {2.f, 0.f, 0.f};
    s.Step();
    EXPECT_LT(rb.velocity.x, 2.f);
    for (int i = 0; i < 50; ++i) s.Step();
    EXPECT_EQ(rb.velocity.x, 0.f);
    // Friction has to slow the body gradually; stopping it at once would also give zero speed but
    // no travel.
    EXPECT_GT(rb.position().x, 0.1f);
}

TEST(RigidbodyTest, WithoutCollidersItsPositionRestsOnTheGround) {
    BodyScene s;
    Rigidbody& rb = s.Body({0.f, 1.f, 0.f}, false);
    for (int i = 0; i < 60; ++i) s.Step();
    EXPECT_EQ(rb.position().y, 0.f);
}

// With mass 2, Force and Impulse divide by mass or inertia, while Force and Acceleration scale by
// the step. The torque gives 0.1 / (2/6) = 0.3 as an Impulse and 0.3 * 0.02 = 0.006 as a Force.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // after one step, for a push of 10 on a 2 kg body
    float expectedSpin;      // after one step, for a torque of 0.1 (inertia 2/6 per axis)
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByMassAndStep) {
    BodyScene s;
    Rigidbody& rb = s.Body({0.f, 5.f, 0.f});
    rb.mass = 2.f;
    rb.useGravity = false;
    rb.AddForce({10.f, 0.f, 0.f}, GetParam().mode);
    rb.AddTorque({0.f, 0.1f, 0.f}, GetParam().mode);
    s.Step();
    EXPECT_NEAR(rb.velocity.x, GetParam().expectedVelocity, 1e-5f);
    // The position already uses the new velocity: an Impulse gives 5 m/s and moves the body 0.1 in
    // this same step.
    EXPECT_NEAR(rb.position().x, GetParam().expectedVelocity * kDt, 1e-6f);
    // Angular drag acts in the same step as the torque, hence the factor; the linear velocity is
    // expected without one.
    EXPECT_NEAR(rb.angularVelocity.y, GetParam().expectedSpin * (1.f - rb.angularDrag * kDt), 1e-6f);

    s.Step();  // forces last one step; the velocity stays
    EXPECT_NEAR(rb.velocity.x, GetParam().expectedVelocity, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.f / 2.f * kDt, 0.3f * kDt},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.f * kDt, 0.1f * kDt},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.f / 2.f, 0.3f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidbodyTest, KinematicBodyMovesOnlyByItsTransform) {
    BodyScene s;
    Rigidbody& rb = s.Body({0.f, 5.f, 0.f});
    rb.isKinematic = true;
    // Neither this velocity nor the push may move the body, and the stored velocity must survive
    // unchanged.
    rb.velocity = {1.f, 0.f, 0.f};
    rb.AddForce({0.f, 100.f, 0.f}, ForceMode::VelocityChange);
    for (int i = 0; i < 5; ++i) s.Step();
    EXPECT_EQ(rb.position(), Vector3(0.f, 5.f, 0.f));
    EXPECT_EQ(rb.velocity, Vector3(1.f, 0.f, 0.f));

    rb.MovePosition({3.f, -2.f, 0.f});
    EXPECT_EQ(rb.position(), Vector3(0.f, 5.f, 0.f)) << "moves at the next step";
    s.Step();
    EXPECT_EQ(rb.position(), Vector3(3.f, -2.f, 0.f)) << "no ground for kinematic bodies";

    // The body is at y = -2 here, below its resting height, so the ground has to bring it up to
    // 0.5.
    rb.isKinematic = false;  // from here on it falls and the ground holds it
    for (int i = 0; i < 30; ++i) s.Step();
    EXPECT_NEAR(rb.position().y, 0.5f, 1e-5f);
}

TEST(RigidbodyTest, ConstraintsAndSleep) {
    BodyScene s;
    Rigidbody& rb = s.Body({0.f, 5.f, 0.f});
    // Gravity stays on, so only the frozen axis can hold y at exactly 5, while x remains free to
    // move.
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb.AddForce({1.f, 0.f, 0.f}, ForceMode::VelocityChange);
    rb.AddTorque({1.f, 1.f, 1.f}, ForceMode::VelocityChange);
    s.Step();
    EXPECT_EQ(rb.position().y, 5.f);
    EXPECT_NEAR(rb.position().x, kDt, 1e-6f);
    EXPECT_EQ(rb.rotation(), Quaternion::identity());

    // Unfreezing y first means that only sleep can explain the unchanged height after the next
    // step.
    rb.constraints = RigidbodyConstraints::None;
    rb.Sleep();
    s.Step();
    EXPECT_EQ(rb.position().y, 5.f);
    // The push is along z, so the later drop in y shows that gravity acts again.
    rb.AddForce({0.f, 0.f, 1.f}, ForceMode::VelocityChange);  // wakes it
    s.Step();
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(rb.position().y, 5.f);
}

TEST(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    BodyScene s;
    Rigidbody& near = s.Body({1.f, 5.f, 0.f});
    Rigidbody& far = s.Body({0.f, 5.f, 3.f});
    for (Rigidbody* rb : {&near, &far}) {
        rb->useGravity = false;
        rb->AddExplosionForce(10.f, {0.f, 5.f, 0.f}, 4.f, 0.f, ForceMode::VelocityChange);
    }
    // The push fades linearly as 1 - distance / radius: 1 - 1/4 = 0.75 and 1 - 3/4 = 0.25. No Step
    // runs, so VelocityChange must show in the velocity at once.
    EXPECT_NEAR(near.velocity.x, 10.f * 0.75f, 1e-4f);
    EXPECT_NEAR(far.velocity.z, 10.f * 0.25f, 1e-4f);
    // At distance 5 this body lies outside the radius of 4 and must get exactly nothing.
    Rigidbody& out = s.Body({0.f, 5.f, 5.f});
    out.AddExplosionForce(10.f, {0.f, 5.f, 0.f}, 4.f, 0.f, ForceMode::VelocityChange);
    EXPECT_EQ(out.velocity, Vector3::zero());
}

}  // namespace
}  // namespace engine
