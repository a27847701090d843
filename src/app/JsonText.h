#pragma once
// JsonText: a text as a JSON string, for the lines the app writes by hand (progress
// reports, the page's state), where the JSON library would cost more to build than it
// saves.
#include <string>
#include <string_view>

namespace app {

// Appends "text" with its quotes and backslashes escaped and control characters as \u00XX.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace app
