/*
 * Keeps one model index for a stack of bullets and pushes it to them whenever the stack or the
 * index changes. A bullet added late therefore catches up with the level reached before it came.
 * Each walk over the list resolves the Ref first and skips bullets that are gone.
 */
#include "game/minigame/FillObject.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/minigame/BulletObject.h"
#include "game/services/VFXManager.h"

namespace {
const engine::Vector3 EVOLVE_FX_OFFSET{-1.7f, 0, 0};
}

void FillObject::OnCountLevelUp(BulletObject& bullet) {
    const engine::Ref<BulletObject> ref(&bullet);
    // A bullet reported twice keeps its first place, but the models are refreshed either way.
    if (std::find(bullets.begin(), bullets.end(), ref) == bullets.end()) bullets.push_back(ref);
    UpdateModels();
}

void FillObject::OnEvolveLevelUp(int level) {
    // Stored first, since UpdateModels reads it; without a VFXManager only the effect is skipped.
    evolveLevel = level;
    if (VFXManager* vfx = VFXManager::Instance()) {
        for (const auto& bullet : bullets)
            if (BulletObject* b = bullet.Get()) vfx->Play(FXTypes::FillObjEvolve, b->transform().position() + EVOLVE_FX_OFFSET);
    }
    UpdateModels();
}

void FillObject::UpdateModels() {
    for (const auto& bullet : bullets)
        if (BulletObject* b = bullet.Get()) b->SetModel(evolveLevel);
}

std::vector<engine::Ref<engine::Transform>> FillObject::GetBandObjectBullets() const {
    std::vector<engine::Ref<engine::Transform>> out;
    AppendBandObjectBullets(out);
    return out;
}

void FillObject::AppendBandObjectBullets(std::vector<engine::Ref<engine::Transform>>& out) const {
    for (const auto& bullet : bullets)
        if (BulletObject* b = bullet.Get()) out.emplace_back(&b->transform());
}

void FillObject::DisableCanvas() {
    if (engine::SceneObject* c = canvas.Get()) c->SetActive(false);
}

void FillObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "canvas", canvas);
    engine::Field(v, "evolveLevel", evolveLevel);
}
