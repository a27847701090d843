/*
 * Walks an enemy between two turning points in a scene built in code and checks its position, its
 * next turning point and its animator flags as simulated time passes. The fixture makes the enemy,
 * the harness moves the clock, and the tests then read both the walking component and the
 * animator. The fixture keeps just the animator of the enemy made last, so the walk string
 * describes that one. Both walk flags set at once would read as "LR", which no test expects.
 */
#include "game/track/EnemyLeftRightMovement.h"

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/track/CheckEnemyMovement.h"
#include "harness/GameHarness.h"

namespace {

class EnemyLeftRightMovementTest : public ::testing::Test {
protected:
    // An enemy walking at 10 units per second between -5 and 5.
    EnemyLeftRightMovement& Walker(float x, bool movement = true) {
        engine::SceneObject& o = scene.CreateObject("Enemy");
        // The object stays inactive until its fields are set, because the walk begins on
        // activation and must find the animator and the movement switch in place.
        o.SetActive(false);
        o.transform().SetPosition({x, 0, 40});
        animator = &o.AddComponent<engine::Animator>();
        EnemyLeftRightMovement& m = o.AddComponent<EnemyLeftRightMovement>();
        m.animator = animator;
        m.movement = movement;
        o.SetActive(true);
        return m;
    }
    float X(const EnemyLeftRightMovement& m) const { return m.transform().position().x; }
    // "L" for WalkLeft alone, "R" for WalkRight alone, "-" for standing.
    std::string Walk() const {
        const bool l = animator->GetBool("WalkLeft"), r = animator->GetBool("WalkRight");
        return l && !r ? "L" : r && !l ? "R" : !l && !r ? "-" : "LR";
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    engine::Animator* animator = nullptr;
};

TEST_F(EnemyLeftRightMovementTest, AnEnemyFirstWalksToTheTurningPointOnItsOwnSideThenBackAndForth) {
    struct Case {
        float startX;
        float firstTurn;
        const char* firstWalk;
        const char* secondWalk;
    };
    for (const Case& c : {Case{2, 5, "L", "R"}, Case{0, 5, "L", "R"}, Case{-2, -5, "R", "L"}}) {
        SCOPED_TRACE("start at " + std::to_string(c.startX));
        EnemyLeftRightMovement& m = Walker(c.startX);
        EXPECT_EQ(Walk(), c.firstWalk);
        // The first leg is shorter than a full one: from 2 to 5 is 3 units, 0.3 s at 10 units per
        // second, and from 0 it is 0.5 s.
        h.RunFor(std::abs(c.firstTurn - c.startX) / 10.f);
        EXPECT_NEAR(X(m), c.firstTurn, 1e-3f);
        EXPECT_EQ(Walk(), c.secondWalk) << "the animation turns with the enemy";
        // A leg from one turning point to the other is 10 units and takes 1 s, so each further
        // second ends at the opposite point.
        h.RunFor(1.f);
        EXPECT_NEAR(X(m), -c.firstTurn, 0.2f);
        h.RunFor(1.f);
        EXPECT_NEAR(X(m), c.firstTurn, 0.2f);
        m.gameObject().SetActive(false);
        EXPECT_EQ(Walk(), "-");
    }
}

TEST_F(EnemyLeftRightMovementTest, AResumeLeftOfTheCentreHeadsForTheOtherTurningPointThanTheFirstStart) {
    EnemyLeftRightMovement& m = Walker(-2);
    EXPECT_EQ(m.moveAmount, -5);
    h.RunFor(0.1f);
    m.KillMovement();
    EXPECT_EQ(Walk(), "-");
    const float stood = X(m);
    h.RunFor(0.3f);
    EXPECT_EQ(X(m), stood) << "killing stops the walk where it is";
    ASSERT_LT(stood, 0);

    // The first start from -2 chose -5, while a restart from about -3 must choose +5, so the
    // direction does not follow from the position alone.
    m.LeftRightMove();
    EXPECT_EQ(m.moveAmount, 5);
    EXPECT_EQ(m.moveIndex, 2);
    h.RunFor(0.2f);
    EXPECT_GT(X(m), stood) << "now heading for +5";
}

TEST_F(EnemyLeftRightMovementTest, AStandingEnemyIgnoresStartsAndStopsAndItsAnimationIsUntouched) {
    EnemyLeftRightMovement& m = Walker(1, false);
    m.LeftRightMove();
    m.KillMovement();
    h.RunFor(0.5f);
    EXPECT_EQ(X(m), 1);
    EXPECT_TRUE(animator->calls().empty());
    m.gameObject().SetActive(false);
    EXPECT_TRUE(animator->calls().empty());
}

TEST_F(EnemyLeftRightMovementTest, ASceneEventStartsTheWalkThroughCheckEnemyMovement) {
    EnemyLeftRightMovement& m = Walker(0);
    m.KillMovement();
    CheckEnemyMovement& check = m.gameObject().AddComponent<CheckEnemyMovement>();
    check.enemyMovement = &m;
    check.EnemyMovement();
    EXPECT_EQ(Walk(), "L");
    h.RunFor(0.2f);
    EXPECT_GT(X(m), 0);
    // A second start while walking replaces the leg instead of racing it.
    const tween::Tween leg = m.moveTween;
    check.EnemyMovement();
    EXPECT_FALSE(leg.IsActive());
    EXPECT_TRUE(m.moveTween.IsActive());
}

}  // namespace
