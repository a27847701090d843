/*
 * Runs a bar that bullets fill and a timer empties. A bullet entering the trigger reaches OnHit,
 * which adds its damage and starts the slider tween; the end of that tween leads to the full-bar
 * check and lets the drain work. The count is kept in currentValue and the slider only displays
 * it, so a station without a slider still levels up. A subclass sets up the bar, labels and drain
 * when enabled, and its LeveledUp runs last in a level-up, when level and maximum are already new.
 */
#include "game/minigame/FillStation.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConfig.h"
#include "game/services/Utils.h"
#include "game/minigame/FillObject.h"
#include "game/services/VFXManager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/weapon/Bullet.h"
#include "rx/FrameScheduler.h"
#include "tween/TransformTweens.h"
#include "tween/ValueTweens.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;

namespace {

constexpr float DRAIN_PER_LEVEL = 0.012f;
constexpr float DRAIN_MIN = 0.005f;
constexpr float DRAIN_MAX = 0.35f;
constexpr float PUNCH = 0.25f;
constexpr float PUNCH_DURATION = 0.25f;
constexpr float SLIDER_DURATION = 0.15f;
constexpr float REFILL_DURATION = 0.1f;
constexpr float SPIN_DURATION = 0.3f;
const Vector3 HIT_FX_OFFSET{0, 0, -1};

}  // namespace

void FillStation::CaptureButtonScale() {
    // The end of a punch restores this scale, so it has to be read while the button is at rest;
    // read in mid-punch, it would make a stretched size permanent.
    if (engine::MeshRenderer* button = buttonMesh.Get()) buttonDefaultScale = button->transform().localScale();
}

void FillStation::SetTexts() {
    if (engine::UiText* t = firstText.Get()) t->SetText(Utils::LimitedFloatWithDot(static_cast<float>(level + 1), 1, true));
    if (engine::UiText* t = lastText.Get()) t->SetText(Utils::LimitedFloatWithDot(static_cast<float>(level + 2), 1, true));
}

void FillStation::StartDrain() {
    // Ends an earlier subscription first, so enabling the station again doesn't leave two timers
    // draining it at double speed.
    decreaseDispose.Dispose();
    decreaseDispose = rx::Interval(DRAIN_PERIOD).TakeUntilDisable(*this).Subscribe([this] { Drain(); });
}

void FillStation::Drain() {
    if (!canDecrease || currentValue <= 0) return;
    // Level 0 loses the minimum of 0.005 per tick, level 10 loses 0.12, and from level 30 on
    // (0.36) the cap of 0.35 applies.
    currentValue -= engine::Mathf::Clamp(static_cast<float>(level) * DRAIN_PER_LEVEL, DRAIN_MIN, DRAIN_MAX);
    if (engine::Slider* s = slider.Get()) s->SetValue(currentValue);
}

void FillStation::KillDecrease() { decreaseDispose.Dispose(); }

void FillStation::ConfigureBar(float maximum) {
    maxValue = maximum;
    currentValue = startValue;
    if (engine::Slider* s = slider.Get()) {
        s->SetMaxValue(maxValue);
        s->SetValue(currentValue);
    }
}

// GameConfig must exist by the time this is called; unlike the audio, haptic and effect managers,
// it is not optional here.
float FillStation::IncreaseAmount() const { return GameConfig::Instance()->FillObjMaxValueIncreaseAmount; }

void FillStation::OnTriggerEnter(engine::Collider& other) {
    if (Bullet* bullet = other.GetComponent<Bullet>()) {
        if (engine::SceneObject* bar = barObj.Get()) bar->SetActive(true);
        OnHit(bullet->damage);
        if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Medium);
        if (VFXManager* vfx = VFXManager::Instance())
            vfx->Play(FXTypes::BulletHit, bullet->transform().position() + HIT_FX_OFFSET);
        bullet->gameObject().SetActive(false);
    }
    // Tested apart from the bullet case, so the opening collider needs no Bullet component.
    // Nothing in this class enables the base again.
    if (other.CompareTag(OpeningTag()))
        if (engine::Collider* base = baseCollider.Get()) base->SetEnabled(false);
}

void FillStation::OnHit(float damage) {
    if (engine::MeshRenderer* mesh = buttonMesh.Get()) {
        // Completing the old punch runs its callback, which restores the default scale, so rapid
        // hits each start from rest and don't add up.
        buttonTween.Complete();
        buttonTween = tween::DOPunchScale(mesh->transform(), Vector3(PUNCH, PUNCH, PUNCH), PUNCH_DURATION, 1, 1.f)
                          .SetEase(tween::Ease::OutCirc)
                          .OnComplete(
                              +[](FillStation& station) {
                                  if (engine::MeshRenderer* m = station.buttonMesh.Get())
                                      m->transform().SetLocalScale(station.buttonDefaultScale);
                              },
                              *this);
    }
    // An earlier hit's full-bar check runs before this hit is added.
    levelUpFillTween.Complete();
    // With a maximum of 3 and a pending value of 3, this levels up and leaves 1; a new hit of 1
    // then makes 2 in the new bar.
    sliderTween.Complete();
    currentValue += damage;
    if (engine::Slider* s = slider.Get()) {
        sliderTween = tween::DOValue(*s, currentValue, SLIDER_DURATION)
                          .OnComplete(+[](FillStation& station) { station.SliderTweenDone(); }, *this);
    } else {
        // No tween to wait for, so the full-bar check runs within the hit itself.
        SliderTweenDone();
    }
}

void FillStation::SliderTweenDone() {
    // The drain may have lowered currentValue while the tween ran to its older target, so the
    // slider is set to the current figure.
    if (engine::Slider* s = slider.Get()) s->SetValue(currentValue);
    CheckFullBar();
    canDecrease = true;
}

void FillStation::CheckFullBar() {
    if (maxValue > currentValue) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FullBarSound(), transform().position());

    levelUpFillTween.Kill();
    // Taken from the old maximum, so it must come before the growth below: a maximum of 3 leaves
    // 1, even if the value had reached 5.
    currentValue = maxValue / 3.f;
    // Raised before GrowthSteps is asked, so a station that answers with its level grows by the
    // new one: with an increase of 2, reaching level 1 takes a maximum of 1 to 3.
    level += 1;
    maxValue += IncreaseAmount() * GrowthSteps();
    if (engine::Slider* s = slider.Get()) {
        levelUpFillTween = tween::DOValue(*s, currentValue, REFILL_DURATION);
        s->SetMaxValue(maxValue);
    }
    SetTexts();

    if (engine::Transform* model = modelRoot.Get()) {
        // Finishing an earlier spin sets the angles back to zero, so this relative turn starts and
        // ends upright.
        rotateTween.Complete();
        rotateTween = tween::DOLocalRotate(*model, Vector3(0, 360, 0), SPIN_DURATION, tween::RotateMode::FastBeyond360)
                          .SetRelative()
                          .OnComplete(
                              +[](FillStation& station) {
                                  if (engine::Transform* m = station.modelRoot.Get())
                                      m->SetLocalEulerAngles(Vector3::zero());
                              },
                              *this);
    }
    LeveledUp();
}

void FillStation::EmptyBar() {
    // Killed and not completed, so the slider heads for 0 from where it stands instead of jumping
    // to the old target first.
    levelUpFillTween.Kill();
    currentValue = 0;
    if (engine::Slider* s = slider.Get()) levelUpFillTween = tween::DOValue(*s, 0.f, REFILL_DURATION);
}

void FillStation::BarFields(engine::FieldVisitor& v) {
    engine::Field(v, "startValue", startValue);
    engine::Field(v, "maxValue", maxValue);
    engine::Field(v, "currentValue", currentValue);
}

void FillStation::SceneFields(engine::FieldVisitor& v) {
    engine::Field(v, "fillObject", fillObject);
    engine::Field(v, "modelRoot", modelRoot);
    engine::Field(v, "barObj", barObj);
    engine::Field(v, "baseCollider", baseCollider);
    engine::Field(v, "slider", slider);
    engine::Field(v, "firstText", firstText);
    engine::Field(v, "lastText", lastText);
}
