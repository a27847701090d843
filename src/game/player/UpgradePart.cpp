#include "game/player/UpgradePart.h"

#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"

using GameAssets::Scripts::Currency;

const std::string& UpgradePart::LevelKey() {
    // The empty test covers a first call with a blank saveKey, when the prefix already matches but
    // no key has been built.
    if (levelKey_.empty() || levelKeyPrefix_ != saveKey) {
        levelKeyPrefix_ = saveKey;
        levelKey_ = saveKey + "level";
    }
    return levelKey_;
}

int UpgradePart::CurrentLevel() {
    LoadValues();
    return currentLevel;
}

float UpgradePart::CurrentPrice() {
    LoadValues();
    return currentPrice;
}

float UpgradePart::Value() {
    LoadValues();
    return value;
}

void UpgradePart::LoadValues() {
    const int level = engine::Prefs::GetInt(LevelKey(), 1);
    // Level 1 already includes one increase: a default of 10 and a step of 5 give 15.
    value = defaultValue + increaseValue * static_cast<float>(level);
    currentLevel = level;
    // Summed step by step in single precision: the prices shown depend on its roundings.
    currentPrice = defaultPrice;
    for (int k = 1; k < level; ++k) currentPrice += increasePrice * static_cast<float>(k);
}

// Stores the level alone, as value and price can be computed from it again.
void UpgradePart::SaveValues() { engine::Prefs::SetInt(LevelKey(), currentLevel); }

// Works from the cached fields, so they must match the store beforehand; reading a getter or
// calling LoadValues does that. At level 3 with the default prices it spends 7.5, then holds level
// 4 and a price of 7.5 + 2 x 3 = 13.5.
void UpgradePart::Upgrade() {
    if (Currency* currency = Currency::Instance()) currency->AddCurrency(-currentPrice);
    value += increaseValue;
    const int level = currentLevel;
    currentLevel = level + 1;
    // The same sum LoadValues makes for level + 1, one step further.
    currentPrice += increasePrice * static_cast<float>(level);
    // Must come before the events: a listener that calls a getter reloads from the store, and
    // would otherwise bring back the old level.
    SaveValues();
    engine::Prefs::Save();  // a purchase must survive a power cut
    if (EventManager* bus = EventManager::Instance()) {
        // The part's own listeners first, so the shop buttons refresh after them.
        bus->RaiseEvent(eventType);
        bus->RaiseEvent(GameEventType::UpgradePurchased);
    }
}

// A balance equal to the price is enough; with no Currency instance the answer is no.
bool UpgradePart::IsAvailable() const {
    const Currency* currency = Currency::Instance();
    return currency && currency->CurrentCurrency() >= currentPrice;
}

void UpgradePart::OnEnable() {
    currentPrice = defaultPrice + increasePrice * static_cast<float>(currentLevel);
    LevelKey();  // made with the asset: a shot in play reads it, and a longer key allocates
}

void UpgradePart::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "eventType", eventType);
    engine::Field(v, "defaultValue", defaultValue);
    engine::Field(v, "increaseValue", increaseValue);
    engine::Field(v, "defaultPrice", defaultPrice);
    engine::Field(v, "increasePrice", increasePrice);
    engine::Field(v, "saveKey", saveKey);
    engine::Field(v, "upgradeName", upgradeName);
    engine::Field(v, "icon", icon);
    engine::Field(v, "value", value);
    engine::Field(v, "currentLevel", currentLevel);
}
