/*
 * Resolves a key name in three passes, enum names, then a lone digit, then the alias table; the
 * first match wins and an unmatched or empty name gives None.
 */
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const auto& names = EnumNames<KeyCode>::names;
    // The index becomes the enum value, so the name table must keep the enum's order. Index 0 is
    // skipped: "None" falls through to the final return.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (SameIgnoringCase(name, names[i])) return static_cast<KeyCode>(i);
    // Short forms that scripts and people type.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    struct Alias {
        std::string_view name;
        KeyCode key;
    };
    static constexpr Alias aliases[] = {{"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
                                        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
                                        {"enter", KeyCode::Return},   {"esc", KeyCode::Escape}};
    for (const Alias& a : aliases)
        if (SameIgnoringCase(name, a.name)) return a.key;
    return KeyCode::None;
}

}  // namespace engine
