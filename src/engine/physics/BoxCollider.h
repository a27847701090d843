#pragma once
// BoxCollider: a box; the lossy scale scales its size per axis.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderType::Box) {}

    Vector3 size = Vector3::one();  // local units

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
