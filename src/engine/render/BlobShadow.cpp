/*
 * Exposes the disc's radius to a field visitor as "radius".
 */
#include "engine/render/BlobShadow.h"

namespace engine {

void BlobShadow::Fields(FieldVisitor& v) { Field(v, "radius", radius); }

}  // namespace engine
