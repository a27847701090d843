#pragma once
// ScreenLabels: labels drawn straight onto the screen for one frame, over everything
// else (engine.Service<ScreenLabels>()). Components add theirs each frame; the window
// draws the labels of the frame it shows. Rectangles are in screen pixels from the
// top-left corner. Entries are reused from frame to frame, so a steady frame allocates
// nothing. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

class Engine;

struct ScreenLabel {
    Rect rect;
    std::string text;
    GuiStyle style;
};

class ScreenLabels {
public:
    explicit ScreenLabels(Engine& engine) : engine_(engine) {}

    void Label(const Rect& rect, std::string_view text, const GuiStyle& style);

    // This frame's labels, in the order they were added; empty in a frame that added none.
    const ScreenLabel* begin() const;
    const ScreenLabel* end() const;
    int count() const { return static_cast<int>(end() - begin()); }

private:
    Engine& engine_;
    std::vector<ScreenLabel> labels_;
    int used_ = 0;
    int frame_ = -1;  // the frame the used entries belong to
};

}  // namespace engine
