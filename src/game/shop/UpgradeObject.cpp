/*
 * Turns bullet contacts into fill, levels and models. A trigger contact deactivates the bullet and
 * passes its damage to OnHit, which adds it and, once the bar is full, raises the level, then
 * calls SetModel and SetValues. Both read the new level, so the increment must come first.
 */
#include "game/shop/UpgradeObject.h"

#include <algorithm>
#include <cstdio>

#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/weapon/Bullet.h"
#include "tween/ValueTweens.h"

namespace {

void ShowInteger(const engine::Ref<engine::TextLabel>& label, int value) {
    engine::TextLabel* l = label.Get();
    if (!l) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    l->SetText(text);
}

}  // namespace

void UpgradeObject::OnEnable() {
    currentHealth = 0;
    SetValues();
}

void UpgradeObject::SetValues() {
    // Subtracting needs the old bar size, so this precedes the growth. With health 100,
    // healthIncreaseAmount 20 and a fill of 130 on reaching level 2, 30 carries over and the bar
    // becomes 120.
    currentHealth = std::clamp(currentHealth - health, 0.f, MAX_CARRY_OVER);
    health = health + healthIncreaseAmount * static_cast<float>(level - 1);
    ShowInteger(firstLevelText, level);
    ShowInteger(lastLevelText, level + 1);
    engine::Slider* bar = slider.Get();
    if (!bar) return;
    bar->SetMaxValue(health);
    doValueTween.Kill(false);
    doValueTween = tween::DOValue(*bar, currentHealth, BAR_TWEEN_DURATION);
}

void UpgradeObject::OnTriggerEnter(engine::Collider& other) {
    Bullet* bullet = other.gameObject().GetComponent<Bullet>();
    if (!bullet) return;
    bullet->gameObject().SetActive(false);
    OnHit(bullet->damage);
}

void UpgradeObject::OnHit(float damage) {
    currentHealth += damage;
    doValueTween.Kill(true);
    if (engine::Slider* bar = slider.Get()) doValueTween = tween::DOValue(*bar, currentHealth, BAR_TWEEN_DURATION);
    // A surplus that already fills the next bar waits for another hit, since this test runs once
    // per call.
    if (currentHealth < health) return;
    doValueTween.Kill(true);
    level += 1;
    SetModel();
    SetValues();
}

void UpgradeObject::SetModel() {
    for (const auto& model : models)
        if (engine::SceneObject* m = model.Get()) m->SetActive(false);
    // With no models the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (models.empty()) return;
    const int index = std::clamp(level - 1, 0, static_cast<int>(models.size()) - 1);
    if (engine::SceneObject* m = models[static_cast<std::size_t>(index)].Get()) m->SetActive(true);
}

void UpgradeObject::OnLevelUp() {
    level += 1;
    SetModel();
}

void UpgradeObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "health", health);
    engine::Field(v, "healthIncreaseAmount", healthIncreaseAmount);
    engine::Field(v, "slider", slider);
    engine::Field(v, "firstLevelText", firstLevelText);
    engine::Field(v, "lastLevelText", lastLevelText);
    engine::Field(v, "models", models);
    engine::Field(v, "level", level);
    engine::Field(v, "currentHealth", currentHealth);
}
