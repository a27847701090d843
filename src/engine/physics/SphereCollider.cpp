/*
 * Adds the sphere's radius to the fields its base class visits.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "radius", radius);
}

}  // namespace engine
