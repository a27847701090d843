/*
 * Drives a balance directly and compares two things: the value it holds and stores under the
 * "currency" key, and the order in which it announces changes. The fixture subscribes to the
 * balance's events before a test acts, and the listeners append to one shared log, so a test can
 * compare a whole sequence at once. A typed entry also holds the balance as it stood at that
 * moment, which shows whether an announcement came before or after the change.
 */
#include "game/economy/Currency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/framework/signalry/GameEvent.h"
#include "harness/GameHarness.h"

namespace {

using engine::Prefs;
using GameAssets::Scripts::Currency;

// A balance wired to its three events, recording what each announcement carried and
// what the balance read when it was heard.
class CurrencyTest : public ::testing::Test {
protected:
    CurrencyTest() {
        // The events are wired before the tests call OnEnable, so an announcement made while
        // loading would show up in the log.
        currency.onCurrencyChanged = &changed;
        currency.onCurrencyChangedBy = &changedBy;
        currency.onCurrencyReset = &reset;
        changedBy.AsTypedObservable().Subscribe([this](float d) { Record("by", d); });
        changed.AsTypedObservable().Subscribe([this](float v) { Record("changed", v); });
        changed.AsObservable().Subscribe([this] { heard.push_back("changed (untyped)"); });
        reset.AsObservable().Subscribe([this] { heard.push_back("reset"); });
    }
    // Reads the balance inside the callback. This is what separates "by", heard while the old
    // balance still stands, from "changed", heard with the new one.
    void Record(const char* what, float value) {
        heard.push_back(std::string(what) + " " + std::to_string(value) + " seen at " +
                        std::to_string(currency.CurrentCurrency()));
    }

    harness::GameHarness h;
    Signalry::FloatGameEvent changed, changedBy;
    Signalry::GameEvent reset;
    Currency currency;
    std::vector<std::string> heard;
};

TEST_F(CurrencyTest, StartsFromTheStoredBalanceOrZero) {
    currency.OnEnable();
    EXPECT_EQ(currency.CurrentCurrency(), 0.f);
    Prefs::SetFloat("currency", 12.5f);
    // The stored 12.5 is picked up by enabling again, and loading it announces nothing.
    currency.OnEnable();
    EXPECT_EQ(currency.CurrentCurrency(), 12.5f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(CurrencyTest, MultiplierScalesEarningAndSpendingAnnouncedBeforeAndAfterAndStored) {
    currency.OnEnable();
    currency.SetMultiplier(2);
    currency.AddCurrency(10);
    EXPECT_EQ(currency.CurrentCurrency(), 20.f);
    EXPECT_EQ(Prefs::GetFloat("currency", -1), 20.f);
    currency.AddCurrency(-5);
    EXPECT_EQ(currency.CurrentCurrency(), 10.f);
    EXPECT_EQ(Prefs::GetFloat("currency", -1), 10.f);
    // With multiplier 2, earning 10 adds 20 and spending 5 takes 10, leaving 10. The untyped
    // listener adds no entry here, so a typed raise does not reach it.
    const std::vector<std::string> expected{
        "by 20.000000 seen at 0.000000",    "changed 20.000000 seen at 20.000000",
        "by -10.000000 seen at 20.000000",  "changed 10.000000 seen at 10.000000",
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(CurrencyTest, BalanceHasNoBoundsAndTheDesignerButtonsAnnounceAsTheySay) {
    currency.OnEnable();
    currency.AddCurrency(-3);
    EXPECT_EQ(Prefs::GetFloat("currency", 0), -3.f);
    // Drops the announcements of the -3 step, so the log compared below starts at the maximum.
    heard.clear();

    currency.SetMaxCurrency();
    EXPECT_EQ(currency.CurrentCurrency(), 99999.f);
    currency.ResetCurrency();
    EXPECT_EQ(Prefs::GetFloat("currency", -1), 0.f);
    // The second announcement of the maximum is untyped: value listeners hear one.
    const std::vector<std::string> expected{
        "changed 99999.000000 seen at 99999.000000", "changed (untyped)",
        "changed 0.000000 seen at 0.000000",         "reset",
    };
    EXPECT_EQ(heard, expected);
}

}  // namespace
