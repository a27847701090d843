#include "game/minigame/BandAnimation.h"

#include "engine/render/Material.h"
#include "game/core/GameConfig.h"

using GameAssets::Scripts::GameConfig;

void BandAnimation::Start() {
    StartRoutine(BandMover());
    // The mover's first step has just put the old offset on the first material: reading
    // it back starts the scroll from there.
    if (!bandMaterials.empty() && bandMaterials.front()) offset = bandMaterials.front()->mainTextureOffset();
}

engine::Routine BandAnimation::BandMover() {
    for (;;) {
        Scroll();
        co_await engine::EndOfFrame();
    }
}

void BandAnimation::Scroll() {
    const float step = GameConfig::Instance()->BandAnimationSpeed / 100.f;
    for (engine::Material* material : bandMaterials) {
        if (!material) continue;
        material->SetMainTextureOffset(offset);
        offset.y -= step;
    }
}

void BandAnimation::OnDisable() {
    for (engine::Material* material : bandMaterials)
        if (material) material->SetMainTextureOffset(engine::Vector2(0, 0));
}

void BandAnimation::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "bandMaterials", bandMaterials);
    engine::Field(v, "offset", offset);
}
