/*
 * Lists the vibration types and gives each its text name.
 */
#pragma once
// HapticType: the vibrations the game asks for.
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class HapticType : int { Light = 0, Medium = 1, Heavy = 2, Success = 3, Failure = 4 };

template <>
struct engine::EnumNames<HapticType> {
    // Each name stands at the index of its value: "Heavy" is at 2.
    static constexpr std::array<std::string_view, 5> names{"Light", "Medium", "Heavy", "Success", "Failure"};
};
