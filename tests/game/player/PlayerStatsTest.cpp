/*
 * Checks how the player's totals are formed from a base, the bought upgrades and the bonuses
 * picked up in a run, and how a bonus shows its pop-up text. The fixture wires three upgrade parts
 * and a label into the stats while the player is inactive, then activates it. Rate and range
 * bonuses move the base and show text; damage and year bonuses only change the totals. A counter
 * subscribed to the rate signal tells whether listeners were notified.
 */
#include "game/player/PlayerStats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextLabel.h"
#include "engine/storage/Prefs.h"
#include "game/player/UpgradePart.h"
#include "game/player/WeaponGeneration.h"
#include "harness/ShippedContent.h"

namespace playertest {
namespace {

using harness::ShippedContent;

// A part worth `value` on a fresh store (level 1).
void Worth(UpgradePart& part, float value) {
    part.defaultValue = value;
    // With no increase per level, the part's worth does not depend on the stored level.
    part.increaseValue = 0;
}

class PlayerStatsTest : public ::testing::Test, protected ShippedContent {
protected:
    PlayerStatsTest() {
        fireRate.saveKey = "fireRate";
        fireRange.saveKey = "fireRange";
        income.saveKey = "income";
        engine::SceneObject& player = scene.CreateObject("Player");
        // Kept inactive until the parts and the label are assigned, so the stats component does
        // not wake with empty references.
        player.SetActive(false);
        text = &scene.CreateObject("StatText", &player.transform()).AddComponent<engine::TextLabel>();
        text->transform().SetLocalPosition({1, 2, 3});
        text->gameObject().SetActive(false);
        stats = &player.AddComponent<PlayerStats>();
        stats->FireRate = &fireRate;
        stats->FireRange = &fireRange;
        stats->Income = &income;
        stats->StatUpgradeText = text;
        player.SetActive(true);
        stats->RateChanged().Subscribe([this] { ++rateChanges; });
    }

    UpgradePart fireRate, fireRange, income;
    engine::TextLabel* text = nullptr;
    PlayerStats* stats = nullptr;
    int rateChanges = 0;
};

TEST_F(PlayerStatsTest, RunStartsFromTheTuningAsset) {
    EXPECT_EQ(PlayerStats::Instance(), stats);
    // The shipped GameConfig: BaseSplineSpeed 2, SpeedUpSpline 4, FireRange 20, Damage 1, Year 1990.
    EXPECT_EQ(stats->BaseRate, 2.f);
    EXPECT_EQ(stats->BaseRange, 20.f);
    EXPECT_EQ(stats->BaseDamage, 1.f);
    EXPECT_EQ(stats->BaseYear, 1990);
    // The sped-up spline speed less the base speed: 4 - 2.
    EXPECT_EQ(stats->differenceBetwenSpeeds, 2);
}

TEST_F(PlayerStatsTest, TotalRateStaysBetweenTheBaseAndTwoAndAHalfTimesIt) {
    struct Case {
        float base, upgrade, total;
    };
    // The upper limit is 2.5 times the base: 2 + 10 is cut to 5, and 0.75 + 2 to 1.875, while 0.75
    // + 1 stays just below it. A negative upgrade cannot pull the total under the base.
    const Case cases[] = {{2, -1, 2}, {2, 10, 5}, {2, 1, 3}, {2, 0, 2}, {0.75f, 1, 1.75f}, {0.75f, 2, 1.875f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("base " + std::to_string(c.base) + ", upgrade " + std::to_string(c.upgrade));
        stats->BaseRate = c.base;
        Worth(fireRate, c.upgrade);
        EXPECT_EQ(stats->GetTotalRate(), c.total);
        // The same sum unclamped, with the sped-up difference.
        EXPECT_EQ(stats->GetTotalFireSpeed(), c.base + c.upgrade + 2);
    }
    Worth(fireRange, -3);
    EXPECT_EQ(stats->GetTotalRange(), 17.f);  // no clamp
    Worth(income, 0.3f);
    EXPECT_EQ(stats->GetTotalIncome(), 0.3f);
}

TEST_F(PlayerStatsTest, RateAndRangeBonusesMoveTheBaseAndPopTheirText) {
    struct Case {
        bool rate;
        float x, startBase, base;
        const char* text;
    };
    // A rate bonus adds a fiftieth of its value and shows a tenth: 20 turns 0.75 into 1.15 and
    // reads "+2". The rate base is held between 0.1 and 100. A range gain adds a fifth, but a loss
    // takes only a tenth, so -50 turns 20 into 15; the text shows the range value unscaled.
    const Case cases[] = {
        {true, 20, 0.75f, 1.15f, "+2 RATE"},     {true, -100, 0.75f, 0.1f, "-10 RATE"},
        {true, 0, 0.75f, 0.75f, "0 RATE"},       {true, 5, 99.99f, 100, "+0.5 RATE"},
        {false, -50, 20, 15, "-50 RANGE"},       {false, 2.5f, 20, 20.5f, "+2.5 RANGE"},
        {false, 3, 20, 20.6f, "+3 RANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int changesBefore = rateChanges;
        if (c.rate) {
            stats->BaseRate = c.startBase;
            stats->IncreaseRate(c.x);
            EXPECT_FLOAT_EQ(stats->BaseRate, c.base);
        } else {
            stats->BaseRange = c.startBase;
            stats->IncreaseFireRange(c.x);
            EXPECT_FLOAT_EQ(stats->BaseRange, c.base);
        }
        // The loader hears of every rate bonus, after the base has moved.
        EXPECT_EQ(rateChanges - changesBefore, c.rate ? 1 : 0);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_TRUE(text->gameObject().activeSelf());
    }
}

TEST_F(PlayerStatsTest, TextPopsUpRisesAndHidesAfterItsHold) {
    stats->IncreaseFireRange(5);
    engine::Transform& t = text->transform();
    EXPECT_EQ(t.localScale(), engine::Vector3::zero());
    // Only y changes: it drops from 2 to 0 at once and then rises to 4.5, while x and z keep the
    // label's own values.
    EXPECT_EQ(t.localPosition(), engine::Vector3(1, 0, 3));
    h.RunFor(0.5f);
    EXPECT_EQ(t.localScale(), engine::Vector3::one());
    EXPECT_EQ(t.localPosition(), engine::Vector3(1, 4.5f, 3));
    h.RunFor(0.9f);
    EXPECT_TRUE(text->gameObject().activeSelf());
    // The label was still visible at 1.4 seconds and must be gone by 1.6.
    h.RunFor(0.2f);
    EXPECT_FALSE(text->gameObject().activeSelf());
}

// Stands in for the weapon with a fixed generation of 3, so the damage sum has a known part.
class Evolution final : public engine::Component, public WeaponGeneration {
public:
    int CurrentWeaponGeneration() const override { return 3; }
};

TEST_F(PlayerStatsTest, DamageYearAndTheirBonusesAddUpWithoutText) {
    EXPECT_EQ(stats->GetTotalDamage(), 1.f);
    scene.CreateObject("Weapon").AddComponent<Evolution>();
    stats->IncreaseDamage(0.5f);
    // Base 1, bonus 0.5 and generation 3. The weapon was created after the first total was read,
    // so that earlier result must not stick.
    EXPECT_EQ(stats->GetTotalDamage(), 4.5f);

    UpgradePart year;
    year.saveKey = "year";
    // At level 1 the part is worth 0.5, which truncates to 0, so 1990 - 2 gives 1988. At level 3
    // it is worth 0.5 + 3 and counts as 3, giving 1991.
    year.defaultValue = 0.5f;
    year.increaseValue = 1;
    stats->Year = &year;
    stats->IncreaseYear(-2);
    EXPECT_EQ(stats->GetTotalYear(), 1988.f);  // level 1 adds nothing
    engine::Prefs::SetInt("yearlevel", 3);
    EXPECT_EQ(stats->GetTotalYear(), 1991.f);  // 3.5 truncated
    EXPECT_FALSE(text->gameObject().activeSelf());
}

}  // namespace
}  // namespace playertest
