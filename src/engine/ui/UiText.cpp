/*
 * Visits the inherited graphic fields first, then the text's own three.
 */
#include "engine/ui/UiText.h"

namespace engine {

void UiText::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    Field(v, "text", text_);
    Field(v, "fontSize", fontSize_);
    Field(v, "alignment", alignment_);
}

}  // namespace engine
