/*
 * Looks up a graphic's canvas and rectangle afresh on each call and works out its colour under the
 * enclosing groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
    Color c = color_;
    // Fades the copy only, so color_ keeps its own alpha: 0.8 under a group of 0.5 gives 0.4.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

void Graphic::Fields(FieldVisitor& v) {
    Field(v, "color", color_);
    Field(v, "raycastTarget", raycastTarget_);
}

}  // namespace engine
