/*
 * Each late update sets the object's local scale to the ratio of its parent's size to its own,
 * leaving the rectangle itself unchanged.
 */
#include "game/ui/ParentFitter.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace AppAssets::Scripts {

void ParentFitter::LateUpdate() { Fit(); }

void ParentFitter::Fit() {
    engine::RectTransform* own = GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = own ? own->parentRect() : nullptr;
    if (!own || !parent) return;
    const engine::Rect mine = own->rect();
    // A zero width or height would make the division below meaningless, so the old scale stays.
    if (mine.width == 0.f || mine.height == 0.f) return;
    const engine::Rect theirs = parent->rect();
    // The scale is absolute, not multiplied onto the current one: 1080 x 1920 inside 1620 x 1920
    // gives (1.5, 1, 1).
    const engine::Vector3 scale(theirs.width / mine.width, theirs.height / mine.height, 1.f);
    const engine::Vector3 d = transform().localScale() - scale;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
    transform().SetLocalScale(scale);
}

}  // namespace AppAssets::Scripts
