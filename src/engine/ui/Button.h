#pragma once
// Button: runs its click listeners when pressed and released over it, while clickable.
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class Button final : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;

    // A tap on the button: runs onClick when it is clickable. Returns whether it ran.
    bool Click();

    ListenerList<> onClick;

    void Fields(FieldVisitor& v) override;

private:
    bool interactable_ = true;
};

}  // namespace engine
