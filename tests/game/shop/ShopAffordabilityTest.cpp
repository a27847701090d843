// The shop's greyed-out look against the balance on the shipped main menu: from the
// first frame the cards show (when the parts' cached prices are still the ones primed
// from the asset files), after a purchase, and when money comes in while the shop shows.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/Currency.h"
#include "game/player/UpgradePart.h"
#include "game/shop/UpgradeButton.h"
#include "game/ui/UiTestSupport.h"

namespace {

using GameAssets::Scripts::Currency;

const char* const CARDS[] = {"FireRateButton",    "FireRangeButton",    "IncomeButton",
                             "BulletCountButton", "BulletEvolveButton", "WeaponButton"};

class ShopAffordabilityTest : public ::testing::Test {
protected:
    // The second level (the shop shows), with $7 saved and two upgrades bought before that
    // nothing in the level reads before the shop shows: range at level 3 costs $23 and
    // income at level 2 costs $14, while the prices primed from the asset files are $5
    // and $6.
    ShopAffordabilityTest()
        : g({}, {{"level", 1}, {"virtualLevel", 1}, {"fireRangelevel", 3}, {"incomelevel", 2}}, {{"currency", 7.f}}) {}

    void SetUp() override {
        ASSERT_EQ(g.startError, "");
        ASSERT_TRUE(g.WaitForLevel());
        g.h.RunFor(0.6f);  // the panel has slid into place
    }

    UpgradeButton& Card(const std::string& name) const {
        return *g.Find("UIManager/MainMenu/UpgradePanel/" + name)->GetComponent<UpgradeButton>();
    }
    static bool Greyed(const UpgradeButton& b) { return b.disableImages.at(0)->activeSelf(); }

    // Every card is greyed out exactly when its current price is above the balance. The
    // looks are read before any price, since reading a price refreshes the part's cache.
    void ExpectCardsMatchTheBalance(const char* when) {
        SCOPED_TRACE(when);
        bool greyed[std::size(CARDS)];
        for (std::size_t i = 0; i < std::size(CARDS); ++i) greyed[i] = Greyed(Card(CARDS[i]));
        const float balance = Currency::Instance()->CurrentCurrency();
        for (std::size_t i = 0; i < std::size(CARDS); ++i) {
            const float price = Card(CARDS[i]).upgradePart->CurrentPrice();
            EXPECT_EQ(greyed[i], price > balance) << CARDS[i] << ": $" << price << " with $" << balance;
        }
    }

    uitest::ShippedGame g;
};

TEST_F(ShopAffordabilityTest, CardsAreGreyedExactlyWhileTheCurrentPriceIsAboveTheBalance) {
    ASSERT_FLOAT_EQ(Currency::Instance()->CurrentCurrency(), 7.f);
    EXPECT_TRUE(Greyed(Card("FireRangeButton"))) << "$23 with $7 saved";
    EXPECT_TRUE(Greyed(Card("IncomeButton"))) << "$14 with $7 saved";
    ExpectCardsMatchTheBalance("as the shop first shows");

    // A $14 income card tapped with $7 buys nothing.
    UpgradePart& income = *Card("IncomeButton").upgradePart;
    g.TapAt(g.ScreenPoint("UIManager/MainMenu/UpgradePanel/IncomeButton"));
    EXPECT_EQ(income.CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(Currency::Instance()->CurrentCurrency(), 7.f);

    g.TapAt(g.ScreenPoint("UIManager/MainMenu/UpgradePanel/WeaponButton"));  // $6
    ASSERT_FLOAT_EQ(Currency::Instance()->CurrentCurrency(), 1.f);
    ExpectCardsMatchTheBalance("after a purchase");

    // Money that comes in while the shop shows, through the one way the game adds it.
    Currency::Instance()->AddCurrency(13.5f);
    g.h.Step();
    ExpectCardsMatchTheBalance("after money came in");
    EXPECT_FALSE(Greyed(Card("IncomeButton"))) << "$14 with $14.5";

    Currency::Instance()->SetCurrency(9.99f);
    g.h.Step();
    ExpectCardsMatchTheBalance("after the balance fell");
}

}  // namespace
