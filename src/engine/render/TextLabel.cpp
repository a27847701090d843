/*
 * Exposes the label's text, look and visibility settings to a field visitor, each under a fixed
 * name.
 */
#include "engine/render/TextLabel.h"

namespace engine {

void TextLabel::Fields(FieldVisitor& v) {
    Field(v, "text", text_);
    Field(v, "color", color_);
    Field(v, "fontSize", fontSize_);
    Field(v, "alignment", alignment_);
    Field(v, "maxWidth", maxWidth_);
    Field(v, "showDistance", showDistance_);
    Field(v, "hideWhenPassed", hideWhenPassed_);
    Field(v, "maxLines", maxLines_);
}

}  // namespace engine
