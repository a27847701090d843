/*
 * Picks material and facing from the sign of `speed` on enable, then starts a routine that writes
 * the scroll offset to the shared material frame by frame. Disabling clears the material's offset
 * but not the member.
 */
#include "game/track/SpeedObstacle.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"

using GameAssets::Scripts::GameConfig;

namespace {

// Slots in GameConfig's SpeedBandMaterials; the order of that list must match.
constexpr std::size_t SPEED_UP_MATERIAL = 0;
constexpr std::size_t SLOW_DOWN_MATERIAL = 1;

}  // namespace

void SpeedObstacle::OnEnable() {
    // Zero counts as speeding up.
    const bool speedUp = speed >= 0;
    engine::MeshRenderer* renderer = meshRenderer.Get();
    const GameConfig* config = GameConfig::Instance();
    const std::size_t slot = speedUp ? SPEED_UP_MATERIAL : SLOW_DOWN_MATERIAL;
    // With no config or too short a list the renderer keeps the material it has; the rotation
    // below still applies.
    if (renderer && config && slot < config->SpeedBandMaterials.size())
        renderer->SetSharedMaterial(config->SpeedBandMaterials[slot]);
    transform().SetEulerAngles(speedUp ? engine::Vector3(0, 180, 0) : engine::Vector3(0, 0, 0));
    StartRoutine(BandMover());
}

engine::Routine SpeedObstacle::BandMover() {
    for (;;) {
        co_await engine::EndOfFrame();
        if (engine::MeshRenderer* renderer = meshRenderer.Get())
            if (engine::Material* material = renderer->sharedMaterial()) material->SetMainTextureOffset(offset);
        // Stepped after the write, so the first frame shows the stored offset unchanged.
        offset.y -= SCROLL_STEP;
    }
}

void SpeedObstacle::OnDisable() {
    // The offset sits on the shared material, so it would outlast this band if it were not
    // cleared.
    if (engine::MeshRenderer* renderer = meshRenderer.Get())
        if (engine::Material* material = renderer->sharedMaterial()) material->SetMainTextureOffset({0, 0});
}

void SpeedObstacle::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "speed", speed);
    engine::Field(v, "meshRenderer", meshRenderer);
    engine::Field(v, "offset", offset);
}
