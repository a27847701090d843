/*
 * Lists an image's data fields after those of its base and keeps the fill amount in range.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    Field(v, "sprite", sprite_);
    Field(v, "imageType", type_);  // "type" names the component in data
    Field(v, "fillMethod", fillMethod_);
    Field(v, "fillOrigin", fillOrigin_);
    Field(v, "fillClockwise", fillClockwise_);
    Field(v, "fillAmount", fillAmount_);
    Field(v, "preserveAspect", preserveAspect_);
    // The visitor can write fillAmount_ without SetFillAmount, so the range is restored here: 1.5
    // becomes 1.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
}

}  // namespace engine
