/*
 * Visits the shared collider fields before the mesh's own two.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "convex", convex);
    Field(v, "size", size);
}

}  // namespace engine
