#pragma once
// Spin: turns its object about its parent's vertical at a steady rate, over the pose it
// was given (a coin standing on its edge keeps standing). Looks only; a paused game stops it.
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

class Spin final : public engine::Component {
public:
    float degreesPerSecond = 180.f;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Quaternion pose_ = engine::Quaternion::identity();
    float angle_ = 0.f;
};
