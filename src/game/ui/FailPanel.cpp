/*
 * The restart button only starts the fade; the level restarts from the callback that Awake
 * attaches to the fade's end, so the two must stay connected.
 */
#include "game/ui/FailPanel.h"

#include "game/levels/LevelManager.h"

namespace GameAssets::Scripts::UI {

void FailPanel::Awake() { CallAtFadeEnd(fadeAnimation.Get(), *this, &FailPanel::OnFadeComplete); }

void FailPanel::RestartButtonClicked() {
    if (auto* fade = fadeAnimation.Get()) fade->DOPlay();
}

void FailPanel::OnFadeComplete() {
    if (auto* levels = Level::LevelManager::Instance()) levels->RestartLevel();
}

void FailPanel::Fields(engine::FieldVisitor& v) { engine::Field(v, "fadeAnimation", fadeAnimation); }

}  // namespace GameAssets::Scripts::UI
