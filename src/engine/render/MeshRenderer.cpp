/*
 * Visits the shape, then the base Renderer's fields, then the shadow flags.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
    Field(v, "mesh", mesh_);
    Renderer::Fields(v);
    Field(v, "castShadows", castShadows_);
    Field(v, "shadowsOnly", shadowsOnly_);
}

}  // namespace engine
