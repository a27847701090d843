/*
 * Translates the browser's key names into engine key codes and tells which of those codes the page
 * should keep. Letters, digits and function keys are computed from their text, the remaining names
 * are looked up in a table, and anything unmatched becomes None.
 */
#include "platform/web/WebKeys.h"

#include <array>
#include <utility>

namespace platform::web {

using engine::KeyCode;

namespace {
// Works only for runs of KeyCode values that are contiguous and in order: "KeyC" gives A + 2, so C
// must sit two after A.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// "F1".."F12": the number after the F, 0 when it is not one.
int FunctionNumber(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
    int n = 0;
    for (char c : code.substr(1)) {
        if (c < '0' || c > '9') return 0;
        // At most two digits get here, so n cannot overflow: "F12" goes 1, then 12, while "F13"
        // reaches 13 and is turned down by the range check below.
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? n : 0;
}

constexpr std::array<std::pair<std::string_view, KeyCode>, 17> kNamed{{
    {"Space", KeyCode::Space},           {"Enter", KeyCode::Return},
    {"NumpadEnter", KeyCode::Return},    {"Escape", KeyCode::Escape},
    {"Tab", KeyCode::Tab},               {"Backspace", KeyCode::Backspace},
    {"Delete", KeyCode::Delete},         {"ArrowUp", KeyCode::UpArrow},
    {"ArrowDown", KeyCode::DownArrow},   {"ArrowLeft", KeyCode::LeftArrow},
    {"ArrowRight", KeyCode::RightArrow}, {"ShiftLeft", KeyCode::LeftShift},
    {"ShiftRight", KeyCode::RightShift}, {"ControlLeft", KeyCode::LeftControl},
    {"ControlRight", KeyCode::RightControl}, {"AltLeft", KeyCode::LeftAlt},
    {"AltRight", KeyCode::RightAlt},
}};
}  // namespace

KeyCode KeyFromDomCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return Offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return Offset(KeyCode::Alpha0, code[5] - '0');
    // f counts from 1, so F1 itself is offset 0.
    if (const int f = FunctionNumber(code)) return Offset(KeyCode::F1, f - 1);
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    return KeyCode::None;
}

bool BrowserKeepsKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return key == KeyCode::Tab || (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12));
}

}  // namespace platform::web
