/*
 * Visits the shared Renderer fields first, then renderMode and mesh.
 */
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {

void ParticleSystemRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    Field(v, "renderMode", renderMode);
    Field(v, "mesh", mesh);
}

}  // namespace engine
