#include "app/window/ErrorOverlay.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenLabels.h"

namespace app {

namespace {

// The most screen lines the errors take; the terminal has every one.
constexpr int kMostLines = 14;

// The next piece of `text` no longer than `fits` characters, broken at a space when
// there is one; `text` keeps the rest.
std::string_view NextPiece(std::string_view& text, std::size_t fits) {
    if (text.size() <= fits) return std::exchange(text, std::string_view());
    std::size_t cut = text.rfind(' ', fits);
    if (cut == std::string_view::npos || cut == 0) cut = fits;
    const std::string_view piece = text.substr(0, cut);
    text = text.substr(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return piece;
}

}  // namespace

void ShowErrorOverlay(engine::Engine& engine, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    engine::GuiStyle style;
    style.fontSize = std::max(14, engine::Screen::width() / 36);
    style.bold = true;
    // A dark copy beneath keeps the text readable over a bright sky.
    engine::GuiStyle shadow = style;
    style.textColor = engine::Color(1.f, 0.85f, 0.2f, 1.f);
    const float width = static_cast<float>(engine::Screen::width());
    const float lineHeight = static_cast<float>(style.fontSize) * 1.3f;
    const auto fits = static_cast<std::size_t>(
        std::max(8.f, (width - 16.f) / (static_cast<float>(style.fontSize) * engine::GuiStyle::kBoldAdvance)));
    auto& labels = engine.Service<engine::ScreenLabels>();
    float y = 8.f;
    int shown = 0;
    for (const std::string& full : lines) {
        std::string_view rest = full;
        while (!rest.empty() && shown++ < kMostLines) {
            const std::string_view piece = NextPiece(rest, fits);
            labels.Label(engine::Rect(10.f, y + 2.f, width, lineHeight), piece, shadow);
            labels.Label(engine::Rect(8.f, y, width, lineHeight), piece, style);
            y += lineHeight;
        }
    }
}

}  // namespace app
