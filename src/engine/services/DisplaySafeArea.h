#pragma once
// DisplaySafeArea: hands the platform's safe area to the Screen, only when it changed, so
// layouts that watch the screen's version re-fit once per real change.
#include <optional>

#include "engine/math/Rect.h"

namespace engine {

class DisplaySafeArea {
public:
    // Called once per frame with the display's safe area (none: the whole screen).
    void Apply(const std::optional<Rect>& area);

private:
    std::optional<Rect> applied_;
    unsigned screenVersion_ = ~0u;
};

}  // namespace engine
