#pragma once
// GameEventType: the keys of the game-wide event bus. The numbers are fixed: data
// assets store them (an upgrade part names the event its purchase raises).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class GameEventType : std::int32_t {
    GameStart = 0,
    GameWon = 1,
    GameLost = 2,
    GameEnd = 3,  // follows GameWon or GameLost
    LevelLoaded = 4,
    UpgradePurchased = 5,  // any upgrade, after the part's own event
    WeaponUpgradePurchased = 6,
    FireRateUpgradePurchased = 7,
    FireRangeUpgradePurchased = 8,
    IncomeUpgradePurchased = 9,
    BulletEvolvePurchased = 10,
    BulletCountPurchased = 11,
    MinigameEnter = 12,
    MinigameExit = 13,
    ReachedFinish = 14,
    EvolveValueIncreased = 15,
    WeaponEvolve = 16,
};

inline constexpr int GAME_EVENT_TYPE_COUNT = 17;

template <>
struct engine::EnumNames<GameEventType> {
    static constexpr std::array<std::string_view, GAME_EVENT_TYPE_COUNT> names{
        "GameStart",
        "GameWon",
        "GameLost",
        "GameEnd",
        "LevelLoaded",
        "UpgradePurchased",
        "WeaponUpgradePurchased",
        "FireRateUpgradePurchased",
        "FireRangeUpgradePurchased",
        "IncomeUpgradePurchased",
        "BulletEvolvePurchased",
        "BulletCountPurchased",
        "MinigameEnter",
        "MinigameExit",
        "ReachedFinish",
        "EvolveValueIncreased",
        "WeaponEvolve",
    };
};
