/*
 * Ties the button to the read-out while the panel is enabled: OnEnable adds one listener,
 * OnDisable removes it by its id, and a click stores the choice and shows the read-out at once.
 */
#include "game/tools/AdminPanel.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/tools/FPSContainer.h"

void AdminPanel::OnEnable() {
    engine::Button* button = activateFPS.Get();
    if (!button || listener_ != 0) return;
    engine::Ref<AdminPanel> self(this);
    listener_ = button->onClick.AddListener([self] {
        if (AdminPanel* panel = self.Get()) panel->ActivateFPSClicked();
    });
}

void AdminPanel::OnDisable() {
    if (listener_ == 0) return;
    if (engine::Button* button = activateFPS.Get()) button->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void AdminPanel::ActivateFPSClicked() {
    // FPSContainer reads this back under its own FPS_KEY, so fpsKey, which data can set, must
    // equal it.
    engine::Prefs::SetInt(fpsKey, 1);
    if (FPSContainer* container = FPSContainer::Instance()) container->ActivateFPS();
}

void AdminPanel::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "activateFPS", activateFPS);
    engine::Field(v, "fpsKey", fpsKey);
}
