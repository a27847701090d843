/*
 * Two events must arrive in order for the hint to appear: the tutorial event sets a flag, and the
 * game start then shows the content and starts a timer that hides it. Awake subscribes to both and
 * OnDestroy leaves both. A game start without the flag does nothing.
 */
#include "game/ui/TutorialPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/framework/signalry/GameEventBase.h"
#include "rx/FrameScheduler.h"

namespace GameAssets::Scripts::UI {

void TutorialPanel::Awake() {
    thisTutorialLevel = false;
    HideContent();
    // The event assets outlive the scene: the callbacks leave them in OnDestroy.
    if (onFirstTutorialShowed)
        onFirstTutorialShowed->AddListener(Signalry::Action<>::Of<&TutorialPanel::OnFirstTutorialShowed>(*this));
    if (onGameStart) onGameStart->AddListener(Signalry::Action<>::Of<&TutorialPanel::OnGameStart>(*this));
}

void TutorialPanel::OnDestroy() {
    // The action is built anew from the same method and object as in Awake; that pair identifies
    // the listener to remove, so both places must change together.
    if (onFirstTutorialShowed)
        onFirstTutorialShowed->RemoveListener(Signalry::Action<>::Of<&TutorialPanel::OnFirstTutorialShowed>(*this));
    if (onGameStart) onGameStart->RemoveListener(Signalry::Action<>::Of<&TutorialPanel::OnGameStart>(*this));
    hideTimer_.Dispose();
}

void TutorialPanel::OnFirstTutorialShowed() { thisTutorialLevel = true; }

void TutorialPanel::OnGameStart() {
    // The flag is not cleared after use, so a further game start on this panel shows the hint
    // again.
    if (!thisTutorialLevel) return;
    if (engine::SceneObject* hint = content.Get()) hint->SetActive(true);
    engine::Ref<TutorialPanel> self(this);
    // The hint stays for skipTutorialDuration, one second by default. Destroying the panel ends
    // the timer, and the Ref is tested before the call.
    hideTimer_ = rx::Timer(skipTutorialDuration).TakeUntilDestroy(*this).Subscribe([self](long) {
        if (TutorialPanel* panel = self.Get()) panel->HideContent();
    });
}

void TutorialPanel::HideContent() {
    if (engine::SceneObject* hint = content.Get()) hint->SetActive(false);
}

void TutorialPanel::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "skipTutorialDuration", skipTutorialDuration);
    engine::Field(v, "content", content);
    engine::Field(v, "onGameStart", onGameStart);
    engine::Field(v, "onFirstTutorialShowed", onFirstTutorialShowed);
}

}  // namespace GameAssets::Scripts::UI
