#pragma once
// UpgradeObject: a shootable level display on the track. Bullets fill its bar; a full bar
// raises the level (one per hit, the surplus carried over up to MAX_CARRY_OVER), swaps
// the model and grows the bar by healthIncreaseAmount x (level - 1) on top of its size.
// Levels past the last model keep showing the last one.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine

class UpgradeObject final : public engine::Component {
public:
    static constexpr float MAX_CARRY_OVER = 10000;
    static constexpr float BAR_TWEEN_DURATION = 0.15f;  // seconds

    float health = 0;  // bar size of the current level
    float healthIncreaseAmount = 0;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::TextLabel> firstLevelText;
    engine::Ref<engine::TextLabel> lastLevelText;
    std::vector<engine::Ref<engine::SceneObject>> models;  // one per level
    int level = 1;
    float currentHealth = 0;
    tween::Tween doValueTween;

    void OnHit(float damage);
    void SetValues();
    void SetModel();
    void OnLevelUp();

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;
};
