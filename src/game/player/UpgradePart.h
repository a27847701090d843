#pragma once
// UpgradePart: one permanent upgrade bought in the shop (fire rate, fire range, income,
// bullet count, bullet evolve, weapon, damage, year). Its level is stored under saveKey
// followed directly by "level" (1 when absent); the value and the price follow from it:
//   value(L) = defaultValue + increaseValue x L
//   price(L) = defaultPrice + increasePrice x (1 + 2 + ... + (L - 1)), summed in single
//              precision in that order (1.5, 3.5, 7.5, 13.5, 21.5 with the defaults).
// value, currentLevel and currentPrice are a cache of the store. The getters reload it
// first; IsAvailable does not, so until a part is first read it compares against the
// price primed from the level saved in the asset file.
#include <string>

#include "data/Asset.h"
#include "game/core/GameEventType.h"

class UpgradePart final : public data::Asset {
public:
    int CurrentLevel();
    float CurrentPrice();
    float Value();
    const std::string& UpgradeName() const { return upgradeName; }
    const std::string& Icon() const { return icon; }

    void LoadValues();
    void SaveValues();
    // One purchase: spends the cached price (the caller checks IsAvailable first; without
    // it the balance may go negative), adds a level, stores it, then raises this part's
    // own event and UpgradePurchased on the event bus.
    void Upgrade();
    // The balance covers the cached price.
    bool IsAvailable() const;

    // Primes the price from the level held in the asset, not the stored one.
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Editor data.
    GameEventType eventType = GameEventType::UpgradePurchased;
    float defaultValue = 0;
    float increaseValue = 0;
    float defaultPrice = 1.5f;
    float increasePrice = 2;
    std::string saveKey;
    std::string upgradeName;
    std::string icon;  // sprite name
    float value = 0;
    int currentLevel = 0;

private:
    // saveKey + "level", rebuilt only when saveKey changed (reads allocate nothing).
    const std::string& LevelKey();

    float currentPrice = 0;
    std::string levelKeyPrefix_;
    std::string levelKey_;
};
