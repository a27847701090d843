#pragma once
// PunchEffect: a scale punch of `root` for every bullet that enters the trigger. A punch
// still running when the next bullet arrives is finished at once, so punches never stack
// up into a growing scale. The bullet flies on.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class PunchEffect final : public engine::Component {
public:
    static constexpr int VIBRATO = 10;
    static constexpr float ELASTICITY = 1.f;

    engine::Ref<engine::Transform> root;
    tween::Tween punchTween;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
};
