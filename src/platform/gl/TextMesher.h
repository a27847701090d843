#pragma once
// TextMesher: lays text out in a box (lines split at '\n' and wrapped at spaces to the
// box's width) and adds its glyph quads to a sprite batch, in any plane: the screen for
// the interface, a camera-facing plane for labels in the world.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace platform::gl {

class FontAtlas;
class SpriteBatch;

struct TextPlane {
    engine::Vector3 origin;
    engine::Vector3 axisX{1.f, 0.f, 0.f};  // one layout unit to the right
    engine::Vector3 axisY{0.f, 1.f, 0.f};  // one layout unit up
};

struct TextStyle {
    float lineHeight = 36.f;  // layout units
    float alignX = 0.5f;      // 0 left, 0.5 centre, 1 right
    float alignY = 0.5f;      // 0 bottom, 0.5 middle, 1 top
    bool wrap = true;         // to the box's width, when it has one
    engine::Color color = engine::Color::white();
};

class TextMesher {
public:
    // box is in layout units of the plane (x right, y up). Returns the box the lines
    // took (each line its advance by the line height), in the same units; nothing when
    // no text was laid out (empty, no height, or no font).
    std::optional<engine::Rect> Add(const FontAtlas& font, SpriteBatch& batch, const std::string& text, engine::Rect box,
             const TextStyle& style, const TextPlane& plane);
    // The widest line of unwrapped text, in line heights.
    float Measure(const FontAtlas& font, const std::string& text);
    // One line of text broken at the space that makes the narrower two lines: the wider
    // of them in line heights, or 0 when the text has no space to break at.
    float MeasureInTwoLines(const FontAtlas& font, const std::string& text) const;

private:
    struct Line {
        std::size_t begin, end;
        float width;  // baked pixels
    };
    void BreakLines(const FontAtlas& font, const std::string& text, float maxWidth);
    float Width(const FontAtlas& font, const std::string& text, std::size_t begin, std::size_t end) const;

    std::vector<Line> lines_;
};

}  // namespace platform::gl
