/*
 * Visits the base collider's fields first, then the box's size.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "size", size);
}

}  // namespace engine
