#pragma once
// TextLabel: text placed in the world (health numbers over targets, floating money),
// drawn at the object's Transform facing along its forward. fontSize is the height of a
// line in world units before the Transform's scale. How it shows for a camera follows
// WorldLabelView: maxWidth (local units, under the Transform's x scale; 0: any)
// shrinks text to fit its object; showDistance (world units ahead of what the camera follows, 0: any) is where
// it starts to fade in; hideWhenPassed hides it once it is behind that.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};

class TextLabel final : public Component {
public:
    const std::string& text() const { return text_; }
    // Reuses the string's storage, so a label updated every frame stops allocating.
    void SetText(std::string_view text) { text_.assign(text); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    float maxWidth() const { return maxWidth_; }
    void SetMaxWidth(float width) { maxWidth_ = width; }
    float showDistance() const { return showDistance_; }
    void SetShowDistance(float distance) { showDistance_ = distance; }
    bool hideWhenPassed() const { return hideWhenPassed_; }
    void SetHideWhenPassed(bool hide) { hideWhenPassed_ = hide; }
    // 2: text too wide for maxWidth may break at a space into two lines, which share the
    // height of about one line, when that draws it larger than shrinking it on one line.
    int maxLines() const { return maxLines_; }
    void SetMaxLines(int lines) { maxLines_ = lines; }

    void Fields(FieldVisitor& v) override;

private:
    std::string text_;
    Color color_ = Color::white();
    float fontSize_ = 1.f;
    TextAlignment alignment_ = TextAlignment::Center;
    float maxWidth_ = 0.f;
    // Far enough that at 10 units a second a label has faded in fully 3 s before it is reached.
    float showDistance_ = 45.f;
    bool hideWhenPassed_ = true;
    int maxLines_ = 1;
};

}  // namespace engine
