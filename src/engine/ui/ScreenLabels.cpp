/*
 * Collects labels for the current engine frame: the first Label call of a new frame rewinds the
 * count, and until then end() gives an empty range.
 */
#include "engine/ui/ScreenLabels.h"

#include "engine/loop/Engine.h"

namespace engine {

void ScreenLabels::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const int frame = engine_.time().frameCount;
    if (frame != frame_) {
        frame_ = frame;
        used_ = 0;
    }
    // Grows only when a frame needs more entries than any earlier one.
    if (used_ == static_cast<int>(labels_.size())) labels_.emplace_back();
    ScreenLabel& label = labels_[static_cast<std::size_t>(used_++)];
    label.rect = rect;
    label.text.assign(text);
    label.style = style;
}

const ScreenLabel* ScreenLabels::begin() const { return labels_.data(); }

const ScreenLabel* ScreenLabels::end() const {
    return labels_.data() + (frame_ == engine_.time().frameCount ? used_ : 0);
}

}  // namespace engine
