/*
 * Writes text to a referenced UI label; numbers are formatted first, then take the same path,
 * which does nothing without a label.
 */
#include "game/framework/raisers/Text.h"

#include <charconv>

namespace CorvelFramework::Game::UI {

void Text::SetText(int number) {
    char buffer[16];
    // to_chars writes no terminator, so the length comes from end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    (void)ec;  // an int always fits
    SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void Text::SetText(std::string_view value) {
    if (engine::UiText* label = text.Get()) label->SetText(value);
}

void Text::Fields(engine::FieldVisitor& v) { engine::Field(v, "text", text); }

}  // namespace CorvelFramework::Game::UI
