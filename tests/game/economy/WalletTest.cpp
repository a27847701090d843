// The wallet on the shipped main scene: the balance label in the HUD strip at the top of
// the safe area on phone shapes, the coins that fly to it from collected money, and the
// success panel counting up to what the level earned and the balance.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiText.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyMovementHandler.h"
#include "game/services/Utils.h"
#include "game/ui/UiTestSupport.h"

namespace {

using GameAssets::Scripts::Currency;
using uitest::ShippedGame;

// Where the win test taps to raise GameStart.
constexpr engine::Vector2 EMPTY_SCREEN{540, 700};

// When the object or its UiText is missing, the result names the path, so the caller's comparison
// fails with a readable message instead of a null access.
std::string TextOf(const ShippedGame& g, const std::string& path) {
    engine::SceneObject* o = g.Find(path);
    auto* text = o ? o->GetComponent<engine::UiText>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

// A missing RectTransform is recorded as a failure and gives an empty rect. EXPECT is used because
// ASSERT cannot return from a function that has a result.
engine::Rect ScreenRect(const ShippedGame& g, const std::string& path) {
    engine::SceneObject* o = g.Find(path);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << path;
    return rect ? rect->worldRect() : engine::Rect{};
}

struct PhoneShape {
    const char* name;
    int width, height;
    float notch;  // pixels of the top not in the safe area
};

class WalletOnPhones : public ::testing::TestWithParam<PhoneShape> {
protected:
    // Screen is set through static calls, so without the reset one phone's shape would carry over
    // into the next test.
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_P(WalletOnPhones, TheStripAtTheTopOfTheSafeAreaIsSlimAndShowsTheStoredBalance) {
    const PhoneShape& phone = GetParam();
    ShippedGame g({}, {}, {{"currency", 12.5f}});
    ASSERT_EQ(g.startError, "");
    // The shape is set on a game that already exists, so the layout has to follow the change
    // before the level is ready.
    engine::Screen::SetResolution(phone.width, phone.height);
    // The y axis runs upwards, so the notch is left out by shortening the rect from the top:
    // TallNotched keeps 2340 - 96 = 2244 pixels, which is also its safeTop below.
    if (phone.notch > 0)
        engine::Screen::SetSafeArea({0, 0, static_cast<float>(phone.width), phone.height - phone.notch});
    ASSERT_TRUE(g.WaitForLevel());
    g.h.Step(2);

    EXPECT_EQ(TextOf(g, "UIManager/InGame/Wallet"), "12.5");
    // 12.5 + 0.5 reads "13" and not "13.0": a whole balance shows no decimal.
    Currency::Instance()->AddCurrency(0.5f);
    g.h.Step();
    EXPECT_EQ(TextOf(g, "UIManager/InGame/Wallet"), "13");

    const float h = static_cast<float>(phone.height);
    const engine::Rect strip = ScreenRect(g, "UIManager/InGame/HudStrip");
    const float safeTop = h - phone.notch;
    // On the 1920 pixel high Reference shape the strip's top must lie between 1881.6 and 1920, and
    // its height may be at most 144.
    EXPECT_LE(strip.yMax(), safeTop) << "under the notch";
    EXPECT_GE(strip.yMax(), safeTop - 0.02f * h) << "at the top of the safe area";
    EXPECT_LE(strip.height, 0.075f * h) << "slim";
    for (const char* item : {"Wallet", "LevelText", "Timer", "EvolveBar", "RestartButton"}) {
        const engine::Rect r = ScreenRect(g, std::string("UIManager/InGame/") + item);
        EXPECT_TRUE(r.xMin() >= strip.xMin() && r.xMax() <= strip.xMax() && r.yMin() >= strip.yMin() &&
                    r.yMax() <= strip.yMax())
            << item << " stands in the strip";
    }

    // A coin lands on the wallet's coin where the layout has put it by now.
    auto* coins = AppAssets::Scripts::CurrencyMovementHandler::Instance();
    ASSERT_NE(coins, nullptr);
    coins->AddCoins({phone.width * 0.5f, h * 0.4f, 0}, 1);
    // Long enough for the coin to arrive, as the count below takes in only coins that have
    // finished their flight.
    g.h.RunFor(0.8f);
    const engine::Vector3 wallet = g.Find("UIManager/InGame/Wallet/Coin")->transform().position();
    int landed = 0;
    // A landed coin is inactive again and lies within one unit of the wallet's coin. Coins still
    // flying are active, and idle ones lying elsewhere fail the distance check.
    for (engine::Transform* coin : g.Find("CoinFlights")->transform().children())
        landed += !coin->gameObject().activeSelf() && (coin->position() - wallet).magnitude() < 1.f;
    EXPECT_EQ(landed, 1) << "at " << wallet.x << ", " << wallet.y;
}

// The last argument names the cases after their shape instead of an index, so the names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Phones, WalletOnPhones,
                         ::testing::Values(PhoneShape{"Reference", 1080, 1920, 0}, PhoneShape{"TallNotched", 1080, 2340, 96},
                                           PhoneShape{"SmallWindow", 540, 960, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalletTest, ALevelWonCountsUpWhatItEarnedAndTheBalanceAfterCoinsFlewToTheWallet) {
    ShippedGame g({}, {}, {{"currency", 3.f}});
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt(EMPTY_SCREEN);
    ASSERT_EQ(g.Raised(GameEventType::GameStart), 1);
    // Taken before the run collects money, so the later difference is what the level earned, apart
    // from the 3 that was stored.
    const float before = Currency::Instance()->CurrentCurrency();

    engine::SceneObject* flights = g.Find("CoinFlights");
    ASSERT_NE(flights, nullptr);
    // Gathered while the level runs, because a coin is inactive again after landing and a single
    // look after the win could miss it.
    bool coinsFlew = false;
    ASSERT_TRUE(g.h.RunUntil(
        [&] {
            for (engine::Transform* coin : flights->transform().children()) coinsFlew |= coin->gameObject().activeSelf();
            return g.Raised(GameEventType::GameWon) > 0;
        },
        60 * 60))
        << "level 1 is won by running on";
    const float earned = Currency::Instance()->CurrentCurrency() - before;
    ASSERT_GT(earned, 0.f) << "the level's money was collected";
    EXPECT_TRUE(coinsFlew) << "collected money flies to the wallet";

    ASSERT_TRUE(g.h.RunUntil([&] { return g.Showing() == "0010"; }, 90));
    EXPECT_EQ(TextOf(g, "UIManager/Success/Earnings/Earned"), "+$0") << "the count waits for the header";
    // This falls inside the count: the text has left "+$0" but has not reached the final sum, as
    // the two checks below need.
    g.h.RunFor(0.6f);
    const std::string midway = TextOf(g, "UIManager/Success/Earnings/Earned");
    EXPECT_NE(midway, "+$0");
    EXPECT_NE(midway, "+$" + Utils::LimitedFloatWithDot(earned, 1, true)) << "still counting";

    // With the 0.6 s before, 1.6 s have passed since the panel's first check, and the count has
    // reached its end.
    g.h.RunFor(1.f);
    const float balance = Currency::Instance()->CurrentCurrency();
    EXPECT_EQ(TextOf(g, "UIManager/Success/Earnings/Earned"), "+$" + Utils::LimitedFloatWithDot(earned, 1, true));
    EXPECT_EQ(TextOf(g, "UIManager/Success/Earnings/Balance"), Utils::LimitedFloatWithDot(balance, 1, true));
    // The default of -1 makes a balance that was never stored fail the comparison.
    EXPECT_EQ(balance, engine::Prefs::GetFloat("currency", -1)) << "the stored balance";
}

}  // namespace
