/*
 * Builds a tween from the component's data fields and drives it through one stored handle. Playing
 * or restarting reuses the tween while that handle is active and otherwise builds a new one from
 * the current field values, so edits to the fields do not reach a tween that already exists.
 * Pause, complete and kill pass straight to the handle and do nothing once it is stale.
 */
#include "tween/TweenAnimation.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "tween/TransformTweens.h"
#include "tween/ValueTweens.h"

namespace tween {

// Only the settings are visited; the running handle and the callback wired by code are left out.
void TweenAnimation::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "animationType", animationType);
    engine::Field(v, "endValueV3", endValueV3);
    engine::Field(v, "endValueFloat", endValueFloat);
    engine::Field(v, "endValueColor", endValueColor);
    engine::Field(v, "duration", duration);
    engine::Field(v, "delay", delay);
    engine::Field(v, "easeType", easeType);
    engine::Field(v, "loops", loops);
    engine::Field(v, "loopType", loopType);
    engine::Field(v, "isRelative", isRelative);
    engine::Field(v, "autoPlay", autoPlay);
    engine::Field(v, "autoKill", autoKill);
    engine::Field(v, "id", id);
}

void TweenAnimation::Start() {
    if (autoPlay) DOPlay();
}

// Stops the animation where it stands, without running the completion callback.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

Tween TweenAnimation::CreateTween() {
    engine::Transform& t = transform();
    Tween made;
    switch (animationType) {
        case TweenAnimationType::Move: made = DOMove(t, endValueV3, duration); break;
        case TweenAnimationType::LocalMove: made = DOLocalMove(t, endValueV3, duration); break;
        case TweenAnimationType::Rotate: made = DORotate(t, endValueV3, duration); break;
        case TweenAnimationType::LocalRotate: made = DOLocalRotate(t, endValueV3, duration); break;
        case TweenAnimationType::Scale: made = DOScale(t, endValueV3, duration); break;
        case TweenAnimationType::PunchScale: made = DOPunchScale(t, endValueV3, duration); break;
        case TweenAnimationType::PunchPosition: made = DOPunchPosition(t, endValueV3, duration); break;
        case TweenAnimationType::Color: made = CreateColorTween(); break;
        case TweenAnimationType::Fade: made = CreateFadeTween(); break;
    }
    // Color and Fade give a stale handle when the object has no fitting component. Nothing is
    // stored as active then, so a later DOPlay tries again.
    if (!made.IsActive()) return made;
    // The setters correct raw data: a delay of -1 becomes 0 and a loop count of 0 becomes 1.
    made.SetDelay(delay).SetEase(easeType).SetLoops(loops, loopType).SetRelative(isRelative).SetAutoKill(autoKill);
    if (!id.empty()) made.SetId(id);
    // A Ref, not `this`: the component may go while its object (the target) stays.
    engine::Ref<TweenAnimation> self(this);
    // onComplete_ is looked up when the tween ends, so SetOnComplete also works after the tween
    // was made. Calling OnComplete on the handle from tween() replaces this lambda, and
    // onComplete_ then no longer runs.
    made.OnComplete([self] {
        if (TweenAnimation* a = self.Get(); a && a->onComplete_) a->onComplete_();
    });
    return made;
}

void TweenAnimation::DOPlay() {
    // Active includes a finished tween that was kept; Play only clears its pause flag.
    if (tween_.IsActive()) {
        tween_.Play();
        return;
    }
    tween_ = CreateTween();
}

void TweenAnimation::DORestart() {
    if (tween_.IsActive()) {
        tween_.Restart();
        return;
    }
    // A tween that finished with autoKill on is gone, so the new one reads its start values from
    // where the object is now. A relative move therefore adds its offset again.
    tween_ = CreateTween();
}

void TweenAnimation::DOPause() { tween_.Pause(); }

void TweenAnimation::DOComplete() { tween_.Complete(); }

// onComplete_ does not run, and the next DOPlay builds a new tween.
void TweenAnimation::DOKill() { tween_.Kill(); }

Tween TweenAnimation::CreateColorTween() {
    if (auto* g = GetComponent<engine::Graphic>()) return DOColor(*g, endValueColor, duration);
    if (auto* l = GetComponent<engine::TextLabel>()) return DOColor(*l, endValueColor, duration);
    if (auto* r = GetComponent<engine::Renderer>()) return DOColor(*r->material(), endValueColor, duration);
    // A default handle is stale, which CreateTween checks before applying settings.
    return Tween();
}

Tween TweenAnimation::CreateFadeTween() {
    // The group is tried first, so it wins over a Graphic on the same object.
    if (auto* c = GetComponent<engine::CanvasGroup>()) return DOFade(*c, endValueFloat, duration);
    if (auto* g = GetComponent<engine::Graphic>()) return DOFade(*g, endValueFloat, duration);
    if (auto* l = GetComponent<engine::TextLabel>()) return DOFade(*l, endValueFloat, duration);
    if (auto* r = GetComponent<engine::Renderer>()) return DOFade(*r->material(), endValueFloat, duration);
    return Tween();
}

}  // namespace tween
