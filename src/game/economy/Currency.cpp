#include "game/economy/Currency.h"

#include "engine/storage/Prefs.h"

namespace GameAssets::Scripts {

namespace {
constexpr float MAX_CURRENCY = 99999;
}

void Currency::OnEnable() { currentCurrency = engine::Prefs::GetFloat(currencyKey, 0.f); }

void Currency::AddCurrency(float incrementAmount) {
    const float d = multiplier * incrementAmount;
    // Told first, so a listener can still read the balance before the change.
    if (onCurrencyChangedBy) onCurrencyChangedBy->Raise(d);
    SetCurrency(currentCurrency + d);
}

void Currency::SetCurrency(float currency) {
    currentCurrency = currency;
    if (onCurrencyChanged) onCurrencyChanged->Raise(currentCurrency);
    engine::Prefs::SetFloat(currencyKey, currentCurrency);
}

void Currency::RaiseCurrencyEvent() {
    if (onCurrencyChanged) onCurrencyChanged->Raise(currentCurrency);
}

void Currency::SetMaxCurrency() {
    SetCurrency(MAX_CURRENCY);
    // The untyped raise: only listeners without a value hear this second one.
    if (onCurrencyChanged) onCurrencyChanged->Raise();
}

void Currency::ResetCurrency() {
    SetCurrency(0);
    if (onCurrencyReset) onCurrencyReset->Raise();
}

void Currency::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "onCurrencyChanged", onCurrencyChanged);
    engine::Field(v, "onCurrencyReset", onCurrencyReset);
    engine::Field(v, "onCurrencyChangedBy", onCurrencyChangedBy);
    engine::Field(v, "multiplier", multiplier);
}

}  // namespace GameAssets::Scripts
