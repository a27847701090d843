#pragma once
// MeshCollider: stands for a convex mesh by the mesh's bounding box (size, in local units,
// a unit cube unless the data says otherwise). A non-convex mesh is treated the same.
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(ColliderType::Mesh) {}

    bool convex = true;
    Vector3 size = Vector3::one();

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
