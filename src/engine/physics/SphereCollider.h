#pragma once
// SphereCollider: a sphere; the largest axis of the lossy scale scales its radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderType::Sphere) {}

    float radius = 0.5f;  // local units

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
