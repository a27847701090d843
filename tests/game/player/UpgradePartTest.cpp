/*
 * Buys levels of an upgrade part and checks the price, value, balance, stored level and events
 * that follow. The fixture builds a part in memory and listens on the event bus, noting for each
 * event what level was stored by then. Level and balance live in the preference store, while the
 * part also keeps a level and price of its own. Several tests turn on whether that copy has been
 * reloaded yet, so the order of their reads matters.
 */
#include "game/player/UpgradePart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/economy/Currency.h"
#include "harness/ShippedContent.h"

namespace playertest {
namespace {

using harness::ShippedContent;

using engine::Prefs;
using GameAssets::Scripts::Currency;

class UpgradePartTest : public ::testing::Test, protected ShippedContent {
protected:
    UpgradePartTest() {
        part.eventType = GameEventType::FireRateUpgradePurchased;
        part.defaultValue = 1;
        part.increaseValue = 0.5f;
        part.saveKey = "fireRate";
        for (GameEventType type : {GameEventType::FireRateUpgradePurchased, GameEventType::UpgradePurchased})
            bus->SubscribeEvent(type, [this, type] {
                // The level is read when the event comes, not at the end of the test, so an event
                // raised before the save would show the old number. A missing key reads as 0.
                raised.push_back(std::string(engine::EnumNames<GameEventType>::names[static_cast<int>(type)]) +
                                 " at level " + std::to_string(Prefs::GetInt("fireRatelevel", 0)));
            });
        currency = Currency::Instance();
    }

    UpgradePart part;  // the defaults of a new asset: price 1.5, step 2
    Currency* currency = nullptr;
    std::vector<std::string> raised;
};

TEST_F(UpgradePartTest, NeverBoughtIsLevelOneAndEachPurchaseSpendsTheNextPriceInTheSequence) {
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(part.CurrentLevel(), 1);
    EXPECT_EQ(part.Value(), 1.5f);
    EXPECT_EQ(part.CurrentPrice(), 1.5f);
    EXPECT_FALSE(Prefs::HasKey("fireRatelevel"));

    currency->SetCurrency(100);
    // Each price adds the step times the level being left: 1.5 + 2 x 1 = 3.5, then 3.5 + 2 x 2 =
    // 7.5, and so on. All are multiples of 0.5, which floats hold exactly, so EXPECT_EQ is enough.
    const float prices[] = {1.5f, 3.5f, 7.5f, 13.5f, 21.5f};
    float balance = 100;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("buying at level " + std::to_string(level));
        EXPECT_EQ(part.CurrentPrice(), prices[level - 1]);
        part.Upgrade();
        balance -= prices[level - 1];
        EXPECT_EQ(currency->CurrentCurrency(), balance);
        // Stored under the key with no separator; a fresh read agrees with the cache.
        EXPECT_EQ(Prefs::GetInt("fireRatelevel", 0), level + 1);
        EXPECT_EQ(part.CurrentLevel(), level + 1);
        EXPECT_EQ(part.Value(), 1 + 0.5f * static_cast<float>(level + 1));
    }
    EXPECT_EQ(part.CurrentPrice(), 31.5f);  // 21.5 + 2 x 5
    EXPECT_EQ(Prefs::GetFloat("currency", 0), balance);

    // The part's own event first, both after the level was stored.
    ASSERT_EQ(raised.size(), 10u);
    EXPECT_EQ(raised[0], "FireRateUpgradePurchased at level 2");
    EXPECT_EQ(raised[1], "UpgradePurchased at level 2");
    EXPECT_EQ(raised[9], "UpgradePurchased at level 6");
}

TEST_F(UpgradePartTest, APurchaseWithoutTheMoneyStillSpendsIt) {
    currency->SetCurrency(1);
    part.LoadValues();
    EXPECT_FALSE(part.IsAvailable());
    // Whether the player can pay is for the caller to ask first: 1 - 1.5 leaves a balance of -0.5.
    part.Upgrade();
    EXPECT_EQ(currency->CurrentCurrency(), -0.5f);
}

TEST_F(UpgradePartTest, BeforeTheFirstReloadAvailabilityUsesThePricePrimedFromTheAssetsOwnLevel) {
    part.currentLevel = 3;  // as saved in the asset; the store has nothing (level 1, price 1.5)
    part.OnEnable();
    currency->SetCurrency(7.4f);
    EXPECT_FALSE(part.IsAvailable());  // primed 1.5 + 2 x 3 = 7.5
    currency->SetCurrency(7.5f);
    EXPECT_TRUE(part.IsAvailable());

    // 1.5 would pay for the store's level 1, yet the primed 7.5 still rules until CurrentLevel()
    // reads the store.
    currency->SetCurrency(1.5f);
    EXPECT_FALSE(part.IsAvailable());
    EXPECT_EQ(part.CurrentLevel(), 1);  // the reload replaces the primed price
    EXPECT_TRUE(part.IsAvailable());
}

TEST_F(UpgradePartTest, ShippedPartsRaiseOneShopEventEachAndArePricedRightBeforeTheirFirstRead) {
    std::vector<UpgradePart*> parts = data::Resources::LoadAll<UpgradePart>();
    ASSERT_EQ(parts.size(), 8u);
    std::vector<int> raisedBy(GAME_EVENT_TYPE_COUNT, 0);
    for (UpgradePart* shipped : parts) {
        SCOPED_TRACE(shipped->saveKey);
        ++raisedBy[static_cast<int>(shipped->eventType)];
        // The primed price is the price a fresh device pays at level 1.
        currency->SetCurrency(shipped->defaultPrice);
        // Asked before CurrentLevel(), because reading the level reloads the price and would hide
        // one that was primed wrongly.
        EXPECT_TRUE(shipped->IsAvailable());
        currency->SetCurrency(shipped->defaultPrice - 0.01f);
        EXPECT_FALSE(shipped->IsAvailable());
        EXPECT_EQ(shipped->CurrentLevel(), 1);
    }
    // Six events among eight parts: the remaining two parts carry event types outside this list.
    for (GameEventType shop : {GameEventType::WeaponUpgradePurchased, GameEventType::FireRateUpgradePurchased,
                               GameEventType::FireRangeUpgradePurchased, GameEventType::IncomeUpgradePurchased,
                               GameEventType::BulletEvolvePurchased, GameEventType::BulletCountPurchased})
        EXPECT_EQ(raisedBy[static_cast<int>(shop)], 1) << static_cast<int>(shop);
}

}  // namespace
}  // namespace playertest
