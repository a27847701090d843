#include "engine/services/DisplaySafeArea.h"

#include "engine/ui/Screen.h"

namespace engine {

namespace {
bool Same(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

void DisplaySafeArea::Apply(const std::optional<Rect>& area) {
    // A new resolution drops the screen's safe area, so a changed version re-applies it.
    if (Same(area, applied_) && Screen::version() == screenVersion_) return;
    if (area) Screen::SetSafeArea(*area);
    applied_ = area;
    screenVersion_ = Screen::version();
}

}  // namespace engine
