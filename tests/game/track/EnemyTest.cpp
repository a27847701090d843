/*
 * Shoots at and runs into the shipped enemy and checks what its health, label, animator, walk and
 * money do. A spawned enemy gets its values while inactive and then one step to start; bullets are
 * fired from three units in front, and simulated time passes until they arrive. The lists of hits
 * and deaths gather positions over a whole test, so checks compare their sizes or look at the
 * newest entry. The fixture's pointers follow the enemy spawned last.
 */
#include "game/track/Enemy.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/TextLabel.h"
#include "game/track/EnemyLeftRightMovement.h"

namespace {

using engine::AnimatorCallKind;
using engine::Vector3;

class EnemyTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    // The shipped enemy at `at`, with the health given and walking or standing.
    Enemy& Spawn(float health, bool walking = false, Vector3 at = AT) {
        engine::SceneObject* o = h.engine().Instantiate(*Template("Enemy"));
        o->SetActive(false);
        o->transform().SetPosition(at);
        enemy = o->GetComponent<Enemy>();
        enemy->enemyHealth = health;
        walk = o->GetComponent<EnemyLeftRightMovement>();
        walk->movement = walking;
        animator = o->GetComponent<engine::Animator>();
        o->SetActive(true);
        h.Step();
        return *enemy;
    }
    // One bullet of `damage` fired from just in front; true once it has reached the enemy.
    bool Hit(float damage) {
        // The list keeps earlier hits, so an arrival is seen as growth past this size. The wait
        // has a limit, and a bullet that does not arrive in time gives false.
        const std::size_t before = hits.size();
        Bullet& shot = Fire(enemy->transform().position() + Vector3(0, 1, -3), damage);
        const bool reached = h.RunUntil([&] { return hits.size() > before; }, 30);
        EXPECT_FALSE(shot.gameObject().activeSelf()) << "a bullet that reaches an enemy is spent";
        return reached;
    }
    std::string Label() const { return enemy->healthText->text(); }
    bool Walking() const { return animator->GetBool("WalkLeft") || animator->GetBool("WalkRight"); }

    static constexpr Vector3 AT{0, 0, 20};
    Enemy* enemy = nullptr;
    EnemyLeftRightMovement* walk = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(EnemyTest, HitsLowerTheHealthLabelAndTheThirdOfThreeKills) {
    Spawn(10);
    EXPECT_EQ(Label(), "10");
    // Health 10 falls by 4 to 6, then to 2; the third hit would give -2, but the label and the
    // health stop at 0.
    const char* labels[] = {"6", "2", "0"};
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE("hit " + std::to_string(shot + 1));
        ASSERT_TRUE(Hit(4));
        EXPECT_EQ(Label(), labels[shot]);
        EXPECT_EQ(hits.back(), AT + Vector3(0, 2, 0));
        EXPECT_EQ(animator->CountCalls(AnimatorCallKind::SetTrigger, "Hit"), shot + 1);
        EXPECT_EQ(enemy->dead(), shot == 2);
    }
    EXPECT_EQ(enemy->enemyHealth, 0);
}

TEST_F(EnemyTest, HealthIsCappedAtAHundredByAnyHitAndFractionsShowOneDecimal) {
    struct Case {
        float health, damage;
        const char* label;
    };
    // The cap applies to what is left after the hit: 149 and 100.25 both become 100, where capping
    // first would have left 99 and 99.75. In the middle case 7.75 is rounded to 7.8 for the label.
    for (const Case& c : {Case{150, 1, "100"}, Case{10, 2.25f, "7.8"}, Case{100.5f, 0.25f, "100"}}) {
        SCOPED_TRACE(std::string("expect ") + c.label);
        Spawn(c.health);
        ASSERT_TRUE(Hit(c.damage));
        EXPECT_EQ(Label(), c.label);
        enemy->gameObject().SetActive(false);
    }
}

TEST_F(EnemyTest, DeathDropsTheMoneyWhichJumpsAheadAndTheEnemyGoesTwoSecondsLater) {
    Spawn(1);
    engine::Transform& money = *enemy->money.Get();
    engine::SceneObject& holder = enemy->healthText->transform().parent()->gameObject();
    ASSERT_FALSE(money.gameObject().activeSelf());
    ASSERT_TRUE(Hit(5));
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(holder.activeSelf());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], AT + Vector3(0, 3, 0));
    EXPECT_TRUE(money.gameObject().activeSelf());
    EXPECT_EQ(money.parent(), nullptr) << "the money leaves the enemy";
    EXPECT_EQ(animator->CountCalls(AnimatorCallKind::SetTrigger, "Die"), 1);
    EXPECT_FALSE(enemy->GetComponent<engine::Collider>()->enabled());

    h.RunFor(0.4f);
    EXPECT_NEAR(money.position().x, AT.x, 1e-4f);
    EXPECT_NEAR(money.position().y, AT.y, 1e-4f);
    EXPECT_NEAR(money.position().z, AT.z + 10, 1e-4f);
    // 0.4 s and 1.4 s make 1.8 s, when the enemy is still there; the next 0.3 s passes the
    // two-second mark.
    h.RunFor(1.4f);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    h.RunFor(0.3f);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_TRUE(money.gameObject().activeSelf()) << "the dropped money stays for the character";

    // Dead for the rest of the level: later shots fly through where it stood.
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(EnemyTest, BulletsArrivingTogetherAtDeathKillItOnce) {
    Spawn(2);
    // Each bullet alone would kill an enemy with 2 health, so those that come after the first must
    // not report a second death or trigger the animation again.
    for (int i = 0; i < 3; ++i) Fire(AT + Vector3(0, 1, -3), 2);
    h.RunFor(0.3f);
    EXPECT_TRUE(enemy->dead());
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(animator->CountCalls(AnimatorCallKind::SetTrigger, "Die"), 1);
}

TEST_F(EnemyTest, EachHitStopsTheWalkWhichResumesOneAndAQuarterSecondsAfterTheLast) {
    Spawn(50, true);
    h.RunFor(0.2f);
    ASSERT_TRUE(Walking());
    // The next hit comes after about 1 s, before the 1.25 s pause has run out. If a hit did not
    // restart the pause, the walk would return early in the next round and fail the check made
    // after its full second.
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE("hit " + std::to_string(second + 1));
        ASSERT_TRUE(Hit(1));
        EXPECT_FALSE(Walking());
        const float stoodAt = enemy->transform().position().x;
        h.RunFor(1.f);
        EXPECT_FALSE(Walking());
        EXPECT_EQ(enemy->transform().position().x, stoodAt);
    }
    // 1 s has already passed since the last hit: 1.2 s is still within the pause and 1.3 s is
    // beyond it.
    h.RunFor(0.2f);
    EXPECT_FALSE(Walking());
    h.RunFor(0.1f);
    EXPECT_TRUE(Walking()) << "1.25 s after the last hit";
    EXPECT_TRUE(walk->moveTween.IsActive());
}

TEST_F(EnemyTest, TheCharacterRunningIntoAWalkingEnemyRemovesItWithoutMoney) {
    Spawn(10, true);
    h.RunFor(0.2f);
    Touch(enemy->transform().position() + Vector3(0, 1, 0));
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_FALSE(enemy->money->gameObject().activeSelf());
    EXPECT_TRUE(deaths.empty());
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(walk->moveTween.IsActive());
    EXPECT_EQ(Label(), "10");
}

}  // namespace
