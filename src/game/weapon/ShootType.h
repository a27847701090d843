#pragma once
// ShootType: how many bullets one shot sends out. Gates set the mode; it lasts for the
// scene.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class ShootType : std::int32_t {
    Single = 0,
    Double = 1,
    Triple = 2,
};

template <>
struct engine::EnumNames<ShootType> {
    static constexpr std::array<std::string_view, 3> names{"Single", "Double", "Triple"};
};
