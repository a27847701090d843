#pragma once
// GateType: what a gate changes when the character passes through it. The numbers are
// stored in the level scenes.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class GateType : std::int32_t {
    FireRange = 0,
    FireRate = 1,
    Damage = 2,
    Year = 3,
    Money = 4,
    DoubleShoot = 5,
    TripleShoot = 6,
};

inline constexpr int GATE_TYPE_COUNT = 7;

template <>
struct engine::EnumNames<GateType> {
    static constexpr std::array<std::string_view, GATE_TYPE_COUNT> names{
        "FireRange", "FireRate", "Damage", "Year", "Money", "DoubleShoot", "TripleShoot",
    };
};
