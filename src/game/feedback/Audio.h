#pragma once
// Audio: the game's sound effects. Shoot and Reload play on the audio manager's second
// source, which the sound switch does not mute; the rest on the primary one. Values
// without a caller in the game have no clip.
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class Audio : int {
    Success = 0,
    Money = 1,
    BreakObject = 2,
    GateEnter = 3,
    GateHit = 4,
    GatePlank = 5,
    GateBrick = 6,
    FinishObject = 7,
    WeaponEvolve = 8,
    HitFillObj = 9,
    BulletPlaced = 10,
    EvolveObjHit = 11,
    AddBullet = 12,
    EvolveBullet = 13,
    Shoot = 14,
    Reload = 15,
    Magazine = 16,
};

template <>
struct engine::EnumNames<Audio> {
    static constexpr std::array<std::string_view, 17> names{
        "Success",   "Money",        "BreakObject", "GateEnter",    "GateHit",   "GatePlank",
        "GateBrick", "FinishObject", "WeaponEvolve", "HitFillObj",  "BulletPlaced", "EvolveObjHit",
        "AddBullet", "EvolveBullet", "Shoot",        "Reload",      "Magazine",
    };
};
