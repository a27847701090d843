/*
 * Breaks text into lines measured in the font's baked pixels, then scales them to layout units and
 * emits a quad per drawable glyph. BreakLines fills lines_, which Measure and Add overwrite on
 * each laid-out call, so one mesher must not serve two threads at once.
 */
#include "platform/gl/TextMesher.h"

#include <algorithm>

#include "platform/gl/FontAtlas.h"
#include "platform/gl/SpriteBatch.h"

namespace platform::gl {

float TextMesher::Width(const FontAtlas& font, const std::string& text, std::size_t begin, std::size_t end) const {
    float w = 0.f;
    // NextCodepoint moves i onward, which is why the loop has no step of its own.
    for (std::size_t i = begin; i < end;) w += font.Advance(NextCodepoint(text, i));
    return w;
}

void TextMesher::BreakLines(const FontAtlas& font, const std::string& text, float maxWidth) {
    lines_.clear();
    std::size_t lineStart = 0;
    // "<=" lets a text ending in a newline produce its empty last line.
    while (lineStart <= text.size()) {
        std::size_t hardEnd = text.find('\n', lineStart);
        if (hardEnd == std::string::npos) hardEnd = text.size();
        // Greedy wrap at spaces inside the hard line; a word longer than the box stays whole.
        std::size_t begin = lineStart;
        while (true) {
            std::size_t end = hardEnd;
            // With 10 pixels a character and a limit of 60, "aa bb cc" measures 80; the break
            // after "aa bb" at 50 is the last that fits.
            if (maxWidth > 0.f && Width(font, text, begin, hardEnd) > maxWidth) {
                std::size_t lastFit = std::string::npos;
                for (std::size_t sp = text.find(' ', begin); sp != std::string::npos && sp < hardEnd;
                     sp = text.find(' ', sp + 1)) {
                    if (Width(font, text, begin, sp) > maxWidth) break;
                    lastFit = sp;
                }
                // A break at begin itself would add an empty line, so it is refused.
                if (lastFit != std::string::npos && lastFit > begin) end = lastFit;
            }
            lines_.push_back({begin, end, Width(font, text, begin, end)});
            if (end >= hardEnd) break;
            // Skips the space at the break, so it starts no line.
            begin = end + 1;
        }
        lineStart = hardEnd + 1;
    }
}

float TextMesher::Measure(const FontAtlas& font, const std::string& text) {
    if (text.empty() || !font.loaded()) return 0.f;
    // A limit of 0 turns wrapping off.
    BreakLines(font, text, 0.f);
    float widest = 0.f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest / (font.ascent() - font.descent());
}

float TextMesher::MeasureInTwoLines(const FontAtlas& font, const std::string& text) const {
    if (text.empty() || !font.loaded()) return 0.f;
    float best = 0.f;
    for (std::size_t sp = text.find(' '); sp != std::string::npos; sp = text.find(' ', sp + 1)) {
        const float wider = std::max(Width(font, text, 0, sp), Width(font, text, sp + 1, text.size()));
        // Zero means no break tried yet.
        if (best == 0.f || wider < best) best = wider;
    }
    return best / (font.ascent() - font.descent());
}

std::optional<engine::Rect> TextMesher::Add(const FontAtlas& font, SpriteBatch& batch, const std::string& text,
                                            engine::Rect box, const TextStyle& style, const TextPlane& plane) {
    // A text scaled to nothing (a panel's pop-in at its start) puts no pixel anywhere.
    if (text.empty() || !font.loaded() || !(style.lineHeight > 0.f)) return std::nullopt;
    // Layout units per baked pixel. With ascent 40, descent -10 and a line height of 25 it is 0.5,
    // so a box 100 wide wraps at 200 baked pixels.
    const float scale = style.lineHeight / (font.ascent() - font.descent());
    const bool wrap = style.wrap && box.width > 0.f;
    BreakLines(font, text, wrap ? box.width / scale : 0.f);

    const float blockHeight = style.lineHeight * static_cast<float>(lines_.size());
    // Top of the block in layout units, then each line's baseline below it.
    const float top = box.y + box.height * style.alignY + blockHeight * (1.f - style.alignY);
    auto at = [&](float x, float y) { return plane.origin + plane.axisX * x + plane.axisY * y; };
    float laidLeft = 0.f, laidRight = 0.f;
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const Line& line = lines_[n];
        const float baseline = top - style.lineHeight * static_cast<float>(n) - font.ascent() * scale;
        const float left = box.x + (box.width - line.width * scale) * style.alignX;
        laidLeft = n == 0 ? left : std::min(laidLeft, left);
        laidRight = n == 0 ? left + line.width * scale : std::max(laidRight, left + line.width * scale);
        float pen = 0.f;
        for (std::size_t i = line.begin; i < line.end;) {
            GlyphQuad q;
            // Skipping is fine for the loop, as i has already moved on.
            if (!font.Glyph(NextCodepoint(text, i), pen, q)) continue;
            // Glyph offsets are y down from the baseline.
            const float x0 = left + q.x0 * scale, x1 = left + q.x1 * scale;
            const float y0 = baseline - q.y1 * scale, y1 = baseline - q.y0 * scale;
            // Starts at the bottom left, so the glyph's lower v1 goes with the first corner.
            batch.Quad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), q.u0, q.v1, q.u1, q.v0, style.color);
        }
    }
    return engine::Rect::MinMaxRect(laidLeft, top - blockHeight, laidRight, top);
}

}  // namespace platform::gl
