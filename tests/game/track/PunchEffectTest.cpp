/*
 * Fires bullets at a target volume and watches the scale punch on a child transform. The fixture
 * gives the effect a separate root, so the punched scale is read from that child and not from the
 * object that is hit. Tests wait for the punch tween to become active instead of computing a
 * flight time, then check how it ends: by running out, by being replaced or by being stopped.
 */
#include "game/track/PunchEffect.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"

namespace {

using engine::Vector3;

class PunchEffectTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    void SetUp() override {
        engine::SceneObject& target = Volume("Target", {0, 1, 10}, {2, 2, 1});
        punch = &target.AddComponent<PunchEffect>();
        root = &scene.CreateObject("Root", &target.transform()).transform();
        punch->root = root;
        h.Step();
    }

    PunchEffect* punch = nullptr;
    engine::Transform* root = nullptr;
};

TEST_F(PunchEffectTest, ABulletPunchesTheRootAndFliesOnAndTheScaleEndsWhole) {
    Bullet& shot = Fire({0, 1, 8});
    // The wait is bounded, and the assertion ends the test if no punch begins, since the later
    // checks would then mean nothing.
    ASSERT_TRUE(h.RunUntil([&] { return punch->punchTween.IsActive(); }, 30));
    h.Step(2);
    EXPECT_NE(root->localScale(), Vector3::one());
    EXPECT_TRUE(shot.gameObject().activeSelf()) << "the bullet is left alone";
    // The extra 0.05 s lets the tween finish even when its end falls between frames.
    h.RunFor(config->PunchEffectTime + 0.05f);
    EXPECT_FALSE(punch->punchTween.IsActive());
    EXPECT_EQ(root->localScale(), Vector3::one());
}

TEST_F(PunchEffectTest, ASecondBulletFinishesThePunchInProgressAndStartsAFreshOne) {
    Fire({0, 1, 8});
    ASSERT_TRUE(h.RunUntil([&] { return punch->punchTween.IsActive(); }, 30));
    h.Step(2);
    // Comparing handles tells the two punches apart; activity alone could not, as the first may
    // still be running.
    const tween::Tween first = punch->punchTween;
    // The second shot arrives while the first punch still swings.
    Fire({0, 1, 8});
    ASSERT_TRUE(h.RunUntil([&] { return punch->punchTween != first; }, 30));
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(punch->punchTween.IsActive());
    h.RunFor(config->PunchEffectTime + 0.05f);
    EXPECT_EQ(root->localScale(), Vector3::one());
}

TEST_F(PunchEffectTest, TheCharacterDoesNotPunchAndDisablingStopsAPunchWhereItIs) {
    Touch({0, 1, 10});
    EXPECT_FALSE(punch->punchTween.IsActive());
    Fire({0, 1, 8});
    ASSERT_TRUE(h.RunUntil([&] { return punch->punchTween.IsActive(); }, 30));
    h.Step(2);
    // Stopping must neither finish nor rewind the tween, so the scale has to stay at this value
    // instead of returning to one.
    const Vector3 midSwing = root->localScale();
    punch->gameObject().SetActive(false);
    EXPECT_FALSE(punch->punchTween.IsActive());
    EXPECT_EQ(root->localScale(), midSwing);
}

}  // namespace
