#pragma once
// FXTypes: the kinds of visual effect VFXManager plays. The pool of a kind is its name
// followed by "FX" (BulletHit -> "BulletHitFX").
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class FXTypes : std::int32_t {
    BulletHit = 0,
    Money = 1,
    GateEnter = 2,
    GateHit = 3,
    Plank = 4,
    Brick = 5,
    Evolve = 6,
    FillObjEvolve = 7,
    BulletPlaced = 8,
    BulletSpawn = 9,
    MinigamePlace = 10,
    EvolveBullet = 11,
    DummyHit = 12,
    Purchase = 13,
    UpgradeEvolve = 14,
};

inline constexpr int FX_TYPES_COUNT = 15;

template <>
struct engine::EnumNames<FXTypes> {
    static constexpr std::array<std::string_view, FX_TYPES_COUNT> names{
        "BulletHit", "Money",         "GateEnter",    "GateHit",  "Plank",
        "Brick",     "Evolve",        "FillObjEvolve", "BulletPlaced", "BulletSpawn",
        "MinigamePlace", "EvolveBullet", "DummyHit",  "Purchase", "UpgradeEvolve",
    };
};
