/*
 * Drives a mover through a code-built scene and compares its x with positions worked out by hand.
 * One helper builds the mover, simulated time then runs in measured amounts, and the transform is
 * read back. Time passes only in the harness run calls, so a position follows from the distance
 * covered at 20 units per second.
 */
#include "game/track/LeftRightMovement.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "harness/GameHarness.h"

namespace {

class LeftRightMovementTest : public ::testing::Test {
protected:
    // The object is inactive while the fields are set, since the first move is worked out from
    // them on activation. Linear easing makes distance proportional to time, which the expected
    // positions depend on.
    LeftRightMovement& Mover(float x, bool movement = true) {
        engine::SceneObject& o = scene.CreateObject("Mover");
        o.SetActive(false);
        o.transform().SetPosition({x, 1, 30});
        LeftRightMovement& m = o.AddComponent<LeftRightMovement>();
        m.movement = movement;
        m.moveEase = tween::Ease::Linear;
        o.SetActive(true);
        return m;
    }
    float X(const LeftRightMovement& m) const { return m.transform().position().x; }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
};

TEST_F(LeftRightMovementTest, AMoverRightOfTheCentreCrossesOverFirstThenSwingsBetweenTheTurningPoints) {
    struct Case {
        float startX;
        float firstTurn;
    };
    for (const Case& c : {Case{2, -5}, Case{0, 5}, Case{-2, 5}}) {
        SCOPED_TRACE("start at " + std::to_string(c.startX));
        LeftRightMovement& m = Mover(c.startX);
        // 20 units per second: the first leg takes |turn - start| / 20 s, each swing 0.5 s.
        h.RunFor(std::abs(c.firstTurn - c.startX) / 20.f);
        EXPECT_NEAR(X(m), c.firstTurn, 1e-3f);
        h.RunFor(0.5f);
        // A tolerance of 0.34 units equals 0.017 s of travel, room for a turn that falls between
        // two frames.
        EXPECT_NEAR(X(m), -c.firstTurn, 0.34f);
        h.RunFor(0.5f);
        EXPECT_NEAR(X(m), c.firstTurn, 0.34f);
        EXPECT_EQ(m.transform().position().y, 1);
        EXPECT_EQ(m.transform().position().z, 30);
        // The cases share one scene, so each mover is switched off before the next is made.
        m.gameObject().SetActive(false);
    }
}

TEST_F(LeftRightMovementTest, AStartWhileRightOfTheCentreNegatesTheAmountOnceMore) {
    LeftRightMovement& m = Mover(2);
    EXPECT_EQ(m.moveAmount, -5);
    // From 2 to -5 takes 7 / 20 = 0.35 s; 0.4 s more covers 8 units, back to about +3.
    h.RunFor(0.35f);
    h.RunFor(0.4f);  // on the way back right, past the centre
    ASSERT_GT(X(m), 0);
    m.LeftRightMove();
    EXPECT_EQ(m.moveAmount, 5);
    const float from = X(m);
    h.RunFor(0.1f);
    EXPECT_GT(X(m), from) << "one swing, now heading for +5";
    h.RunFor(1.f);
    EXPECT_LE(X(m), 5.f + 1e-3f);
}

TEST_F(LeftRightMovementTest, DisablingStopsTheSwingWhereItIsAndAStillMoverNeverMoves) {
    LeftRightMovement& m = Mover(0);
    h.RunFor(0.1f);
    m.gameObject().SetActive(false);
    const float stopped = X(m);
    EXPECT_FALSE(m.moveTween.IsActive());
    h.RunFor(0.5f);
    EXPECT_EQ(X(m), stopped);

    LeftRightMovement& still = Mover(3, false);
    h.RunFor(0.5f);
    still.LeftRightMove();
    h.RunFor(0.5f);
    EXPECT_EQ(X(still), 3);
    // A moving start at 3 would have flipped the sign, so 5 shows that a still mover skips the
    // negation too.
    EXPECT_EQ(still.moveAmount, 5);
}

}  // namespace
