/*
 * Lists the trail's settings after the base class's material; the clear counter is left out.
 */
#include "engine/render/TrailRenderer.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    Field(v, "time", time);
    Field(v, "emitting", emitting);
    Field(v, "startWidth", startWidth);
    Field(v, "endWidth", endWidth);
    Field(v, "startColor", startColor);
    Field(v, "endColor", endColor);
}

}  // namespace engine
