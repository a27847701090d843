#pragma once
// UiText: a line (or lines) of text laid out in the element's rectangle.
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class UiText final : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Reuses the string's storage, so a label updated every frame stops allocating.
    void SetText(std::string_view text) { text_.assign(text); }
    // Height of a line in canvas units.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }

    void Fields(FieldVisitor& v) override;

private:
    std::string text_;
    float fontSize_ = 36.f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

}  // namespace engine
