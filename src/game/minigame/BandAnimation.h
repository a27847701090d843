#pragma once
// BandAnimation: scrolls the band's textures. At the end of every frame each material in
// turn takes the current offset, and the offset's y then drops by BandAnimationSpeed /
// 100, so with several materials each one runs a step behind the one before. Disabling
// puts every texture back at (0, 0).
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

class BandAnimation final : public engine::Component {
public:
    std::vector<engine::Material*> bandMaterials;
    engine::Vector2 offset;

    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine BandMover();
    void Scroll();
};
