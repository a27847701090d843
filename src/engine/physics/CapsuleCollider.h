#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one local axis. height is the
// whole length, caps included; a height below twice the radius makes a sphere. The scale
// along the axis scales the height, the larger of the other two the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderType::Capsule) {}

    float radius = 0.5f;  // local units
    float height = 2.f;   // local units
    int direction = 1;    // 0 = x, 1 = y, 2 = z

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
