/*
 * Passes the component's look on to the global RenderSettings and exposes the same values as named
 * fields.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/render/RenderSettings.h"

namespace engine {

// Copies the values once, so a field changed later has no effect until Apply runs again.
void SceneRenderSettings::Apply() const {
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDistances(fogStartDistance, fogEndDistance);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetSkyColor(skyColor);
}

void SceneRenderSettings::Fields(FieldVisitor& v) {
    Field(v, "fog", fog);
    Field(v, "fogColor", fogColor);
    Field(v, "fogStartDistance", fogStartDistance);
    Field(v, "fogEndDistance", fogEndDistance);
    Field(v, "ambientLight", ambientLight);
    Field(v, "skyColor", skyColor);
}

}  // namespace engine
