#pragma once
// PlankFX: the debris of a broken gate plank (the template of pool "PlankFX"). Each time
// the pool hands it out, its pieces go back to their rest poses, are thrown backwards
// with a random spin, shrink away after a second and the whole effect returns to its
// pool two seconds after it started.
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

class PlankFX final : public engine::Component {
public:
    static constexpr float LIFETIME = 2.f;       // seconds from enable to return
    static constexpr float SHRINK_DELAY = 1.f;   // seconds before the pieces shrink
    static constexpr float SHRINK_TIME = 0.4f;
    static constexpr float SPIN_FACTOR = 10.f;   // torque per unit of PlankBackForce

    std::vector<engine::Vector3> defaultPositions;  // rest local position of each part
    std::vector<engine::Ref<engine::Rigidbody>> parts;

    // Design time: records each part's current local position as its rest position.
    void SetPositions();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Explode();
    engine::Routine ReturnLater();
};
