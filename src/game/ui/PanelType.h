#pragma once
// PanelType: the four panels of the visible game loop.
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace GameAssets::Scripts::UI {

enum class PanelType : int { Main = 0, InGame = 1, Success = 2, Fail = 3 };

}  // namespace GameAssets::Scripts::UI

template <>
struct engine::EnumNames<GameAssets::Scripts::UI::PanelType> {
    static constexpr std::array<std::string_view, 4> names{"Main", "InGame", "Success", "Fail"};
};
