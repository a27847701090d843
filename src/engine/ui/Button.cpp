/*
 * Runs a button's click listeners only while its own flag, its active state and the canvas groups
 * that apply to it all allow it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Fields(FieldVisitor& v) { Field(v, "interactable", interactable_); }

}  // namespace engine
