// The shop on the shipped main menu: its buttons tapped through the engine's input, the
// greyed-out look against the balance, and the weapon icons of the panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConfig.h"
#include "game/economy/Currency.h"
#include "game/player/UpgradePart.h"
#include "game/services/Utils.h"
#include "game/shop/UpgradeButton.h"
#include "game/shop/UpgradePanel.h"
#include "game/ui/UiTestSupport.h"
#include "game/weapon/PlayerEvolutionHandler.h"

namespace {

using GameAssets::Scripts::Currency;
using GameAssets::Scripts::GameConfig;

// These are object names under the upgrade panel, used to build paths, so they must match the
// shipped scene.
const char* const BUTTONS[] = {"FireRateButton",    "FireRangeButton",    "IncomeButton",
                               "BulletCountButton", "BulletEvolveButton", "WeaponButton"};

class ShopTest : public ::testing::Test {
protected:
    ShopTest() : g({}, {{"level", 1}, {"virtualLevel", 1}}) {}  // the second level: the shop shows

    // The checks are here and not in the constructor because a fatal assertion needs a function
    // returning void, and a failure here skips the test body.
    void SetUp() override {
        ASSERT_EQ(g.startError, "");
        ASSERT_TRUE(g.WaitForLevel());
        g.h.RunFor(0.6f);  // the panel has slid into place
        ASSERT_TRUE(g.Find("UIManager/MainMenu/UpgradePanel")->activeInHierarchy());
        // The pointer is fetched only once the level is up and belongs to the running game held in
        // g.
        currency = Currency::Instance();
    }

    // The name must be one of BUTTONS, as neither the object nor its component is checked for
    // null.
    UpgradeButton& Button(const std::string& name) const {
        return *g.Find("UIManager/MainMenu/UpgradePanel/" + name)->GetComponent<UpgradeButton>();
    }
    // Goes through a screen point and the engine's input, so the button has to be showing and in
    // place for the tap to reach it.
    void Tap(const std::string& name) { g.TapAt(g.ScreenPoint("UIManager/MainMenu/UpgradePanel/" + name)); }
    static bool Greyed(const UpgradeButton& b) { return b.disableImages.at(0)->activeSelf(); }

    uitest::ShippedGame g;
    Currency* currency = nullptr;
};

TEST_F(ShopTest, AButtonIsGreyedExactlyWhileThePriceIsAboveTheBalance) {
    UpgradeButton& rate = Button("FireRateButton");
    UpgradePart& part = *rate.upgradePart;
    const int level = part.CurrentLevel();
    const float price = part.CurrentPrice();
    // Keeps the balance of price - 0.5 set below above zero.
    ASSERT_GT(price, 0.5f);
    EXPECT_EQ(rate.levelText->text(), "Level " + std::to_string(level));
    EXPECT_EQ(rate.upgradeName->text(), part.UpgradeName());
    EXPECT_EQ(rate.iconImage->sprite(), part.Icon());

    // Half a dollar short: the tap must leave level, balance and event count as they were.
    currency->SetCurrency(price - 0.5f);
    Tap("FireRateButton");
    EXPECT_TRUE(Greyed(rate));
    EXPECT_EQ(part.CurrentLevel(), level) << "an unaffordable tap buys nothing";
    EXPECT_FLOAT_EQ(currency->CurrentCurrency(), price - 0.5f);
    EXPECT_EQ(g.Raised(GameEventType::UpgradePurchased), 0);

    currency->SetCurrency(price);
    // Redraws at once, so the look can be checked at the exact price without running a frame.
    rate.UpdateContent();
    EXPECT_FALSE(Greyed(rate)) << "a balance equal to the price buys";
    Tap("FireRateButton");
    EXPECT_EQ(part.CurrentLevel(), level + 1);
    EXPECT_FLOAT_EQ(currency->CurrentCurrency(), 0);
    // The purchase took the balance to 0, below every price. Only one button was tapped, so the
    // others being grey shows that a purchase redraws them all.
    for (const char* name : BUTTONS) EXPECT_TRUE(Greyed(Button(name))) << name << ": every button redraws";
    EXPECT_EQ(rate.levelText->text(), "Level " + std::to_string(level + 1));
    // The part already stands at its new level, so this is the price of the next purchase and not
    // the one just paid.
    EXPECT_EQ(rate.currencyText->text(), "$" + Utils::LimitedFloatWithDot(part.CurrentPrice(), 1, true));
}

TEST_F(ShopTest, EachTapBuysOneLevel) {
    // Enough for all twelve purchases, two for each of the six buttons, so no tap fails for lack
    // of money.
    currency->SetCurrency(100000);
    for (const char* name : BUTTONS) {
        SCOPED_TRACE(name);
        UpgradePart& part = *Button(name).upgradePart;
        const int level = part.CurrentLevel();
        // One game serves the whole loop, so the event count carries over from earlier buttons and
        // each round compares against its own start.
        const int purchases = g.Raised(GameEventType::UpgradePurchased);
        // The second tap follows with no wait between, so it lands while the button may still be
        // moving from the first.
        for (int tap = 1; tap <= 2; ++tap) {
            Tap(name);
            EXPECT_EQ(part.CurrentLevel(), level + tap);
            EXPECT_EQ(g.Raised(GameEventType::UpgradePurchased), purchases + tap);
        }
        g.h.RunFor(0.3f);
        // Two punches in quick succession must not leave the button at a changed scale.
        EXPECT_EQ(Button(name).transform().localScale(), engine::Vector3::one()) << "the punch ends at rest";
    }
}

TEST_F(ShopTest, ThePanelShowsTheCurrentAndNextWeaponAndTheLastOneTwice) {
    const std::vector<std::string>& icons = GameConfig::Instance()->WeaponIcons;
    // The first weapon and the one after it are both read below, so two icons are needed.
    ASSERT_GE(icons.size(), 2u);
    auto* panel = g.Find("UIManager/MainMenu")->GetComponent<UpgradePanel>();
    EXPECT_EQ(panel->firstImage->sprite(), icons[0]);
    EXPECT_EQ(panel->lastImage->sprite(), icons[1]);

    PlayerEvolutionHandler* evolution = PlayerEvolutionHandler::Instance();
    // Far more than is needed, on purpose: the index must stop at the last model however much is
    // added, which the next line confirms.
    for (int i = 0; i < 40; ++i) evolution->IncreaseEvolveValue(10000);
    ASSERT_EQ(evolution->ModelLevelIndex(), static_cast<int>(evolution->models.size()) - 1);
    EXPECT_EQ(panel->firstImage->sprite(), icons.back());
    EXPECT_EQ(panel->lastImage->sprite(), icons.back()) << "no icon past the last";

    engine::SceneObject* shop = g.Find("UIManager/MainMenu/UpgradePanel");
    // The minigame events hide and show the panel object itself, so activeSelf is enough to see
    // the change.
    EventManager::Instance()->RaiseEvent(GameEventType::MinigameEnter);
    EXPECT_FALSE(shop->activeSelf());
    EventManager::Instance()->RaiseEvent(GameEventType::MinigameExit);
    EXPECT_TRUE(shop->activeSelf());
}

}  // namespace
