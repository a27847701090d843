#pragma once
// Currency: the player's one balance, in dollars, reached through
// SingletonAsset<Currency>::Instance(). Every change goes through AddCurrency (scaled by
// the multiplier) or SetCurrency, is written to the save store under "currency" at once
// and announced through the asset events: the signed change before it is applied, the
// new balance after. There are no bounds: the balance may go negative.
#include <string_view>

#include "game/core/SingletonAsset.h"
#include "game/framework/signalry/GameEventBase.h"
#include "game/framework/signalry/TypedGameEvent.h"

namespace GameAssets::Scripts {

class Currency final : public SingletonAsset<Currency> {
public:
    static constexpr std::string_view FULL_TYPE_NAME = "GameAssets.Scripts.Currency";
    static constexpr std::string_view currencyKey = "currency";

    float CurrentCurrency() const { return currentCurrency; }
    float Multiplier() const { return multiplier; }
    void SetMultiplier(float value) { multiplier = value; }

    // Adds multiplier x incrementAmount; negative amounts spend (and are scaled too).
    void AddCurrency(float incrementAmount);
    // Sets the balance outright, announces it and stores it.
    void SetCurrency(float currency);
    // Announces the current balance again.
    void RaiseCurrencyEvent();
    // Entry points for buttons while designing.
    void SetMaxCurrency();
    void ResetCurrency();

    // Reads the stored balance (0 when none is stored).
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Editor data.
    Signalry::FloatGameEvent* onCurrencyChanged = nullptr;    // the new balance
    Signalry::GameEventBase* onCurrencyReset = nullptr;       // after a reset to 0
    Signalry::FloatGameEvent* onCurrencyChangedBy = nullptr;  // the change, before it is applied
    float multiplier = 1;

private:
    float currentCurrency = 0;
};

}  // namespace GameAssets::Scripts
