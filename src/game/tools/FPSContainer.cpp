/*
 * Shows the root object on request, or on enable when the stored value is exactly 1; a missing
 * value counts as 0.
 */
#include "game/tools/FPSContainer.h"

#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"

void FPSContainer::ActivateFPS() {
    if (engine::SceneObject* readOut = root.Get()) readOut->SetActive(true);
}

void FPSContainer::OnEnable() {
    if (engine::Prefs::GetInt(FPS_KEY, 0) == 1) ActivateFPS();
}

void FPSContainer::Fields(engine::FieldVisitor& v) { engine::Field(v, "root", root); }
