#pragma once
// Keyboard keys the game and the tools look at, named as the data and input scripts
// name them (case does not matter when parsing).
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

template <>
struct EnumNames<KeyCode> {
    static constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> names{
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
        "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "Space", "Return", "Escape", "Tab", "Backspace", "Delete",
        "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
};

// The key of a name ("space", "A", "alpha1", "1", "up" ...), or KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine
