/*
 * Hands the fields shared by every collider to the visitor first, then the capsule's own three.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "radius", radius);
    Field(v, "height", height);
    Field(v, "direction", direction);
}

}  // namespace engine
