/*
 * Animates the win header on each enable and leads from the continue button to the next level.
 * Awake ties OnFadeComplete to the fade once, so a click only has to play the fade, and the level
 * change follows from its end. The header animation runs independently of that path.
 */
#include "game/ui/SuccessPanel.h"

#include "engine/scene/Transform.h"
#include "game/levels/LevelManager.h"
#include "game/publisher/AdsController.h"
#include "tween/TransformTweens.h"

namespace GameAssets::Scripts::UI {

void SuccessPanel::Awake() { CallAtFadeEnd(fadeAnimation.Get(), *this, &SuccessPanel::OnFadeComplete); }

void SuccessPanel::OnEnable() {
    engine::Transform* header = headerContainer.Get();
    if (!header) return;
    // Must be read before the header is moved off to the side, because it is the slide's target.
    // Without a header the method has already returned and the text keeps its size.
    headerContainerDefaultPos = header->position();
    // Zero scale hides the text until the slide ends and the callback grows it to one.
    if (engine::Transform* text = levelCompletedText.Get()) text->SetLocalScale(engine::Vector3::zero());
    header->SetPosition({HEADER_START_X, headerContainerDefaultPos.y, headerContainerDefaultPos.z});

    // The callback holds Refs to the two transforms, not the panel, and tests each separately, so
    // one that is gone does not stop the other's animation.
    engine::Ref<engine::Transform> headerRef(header);
    engine::Ref<engine::Transform> textRef = levelCompletedText;
    tween::DOMoveX(*header, headerContainerDefaultPos.x, HEADER_SLIDE_TIME).OnComplete([headerRef, textRef] {
        if (engine::Transform* h = headerRef.Get())
            tween::DOPunchScale(*h, engine::Vector3::one() * HEADER_PUNCH, BOUNCE_TIME, 10, 1.f);
        if (engine::Transform* t = textRef.Get())
            tween::DOScale(*t, engine::Vector3::one(), BOUNCE_TIME).SetEase(tween::Ease::OutCubic);
    });
}

void SuccessPanel::ContinueButtonClicked() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
    // Without a fade this click starts no level change itself.
    if (auto* fade = fadeAnimation.Get()) fade->DOPlay();
}

void SuccessPanel::OnFadeComplete() {
    if (auto* levels = Level::LevelManager::Instance()) levels->LoadNextLevel();
}

void SuccessPanel::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "fadeAnimation", fadeAnimation);
    engine::Field(v, "levelCompletedText", levelCompletedText);
    engine::Field(v, "headerContainer", headerContainer);
}

}  // namespace GameAssets::Scripts::UI
