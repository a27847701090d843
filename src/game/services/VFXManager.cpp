/*
 * Playing an effect means turning its kind into a pool name and taking an object from that pool at
 * the wanted place. The object is not kept, so an effect cannot be stopped or moved from here.
 * Without a pool manager, or for a kind outside the enum, a call does nothing.
 */
#include "game/services/VFXManager.h"

#include <string>

#include "engine/render/ParticleSystemRenderer.h"
#include "game/services/PoolManager.h"

using GameAssets::Scripts::PoolManager;

namespace {

// The pool names, made once from the kinds' names so that playing allocates nothing.
const std::array<std::string, FX_TYPES_COUNT>& PoolNames() {
    // Built on the first call and kept until the program ends, so the views PoolName hands out
    // stay valid.
    static const std::array<std::string, FX_TYPES_COUNT> names = [] {
        std::array<std::string, FX_TYPES_COUNT> made;
        // The enum value is the index into both arrays, so EnumNames has to list the names in the
        // order of the values.
        for (int i = 0; i < FX_TYPES_COUNT; ++i)
            made[static_cast<std::size_t>(i)] = std::string(engine::EnumNames<FXTypes>::names[static_cast<std::size_t>(i)]) + "FX";
        return made;
    }();
    return names;
}

}  // namespace

std::string_view VFXManager::PoolName(FXTypes fxType) {
    const int index = static_cast<int>(fxType);
    if (index < 0 || index >= FX_TYPES_COUNT) return {};
    return PoolNames()[static_cast<std::size_t>(index)];
}

void VFXManager::Play(FXTypes fxType, engine::Vector3 position) {
    PoolManager* pools = PoolManager::Instance();
    if (std::string_view name = PoolName(fxType); pools && !name.empty()) pools->GetFromPool(name, position);
}

void VFXManager::Play(FXTypes fxType, engine::Vector3 position, engine::Quaternion quaternion) {
    PoolManager* pools = PoolManager::Instance();
    if (std::string_view name = PoolName(fxType); pools && !name.empty())
        pools->GetFromPool(name, position, quaternion);
}

void VFXManager::Play(FXTypes fxType, engine::Vector3 position, engine::Quaternion quaternion,
                      engine::Transform* parent) {
    PoolManager* pools = PoolManager::Instance();
    if (std::string_view name = PoolName(fxType); pools && !name.empty())
        pools->GetFromPool(name, position, quaternion, parent);
}

void VFXManager::PlayFinishObjectFX(engine::Vector3 position, engine::Material* material) {
    PoolManager* pools = PoolManager::Instance();
    engine::SceneObject* fx = pools ? pools->GetFromPool("FinishObjectFX", position) : nullptr;
    if (!fx) return;
    // Set on every take, since an object reused from the pool can still carry the material of its
    // last use.
    if (auto* renderer = fx->GetComponentInChildren<engine::ParticleSystemRenderer>()) renderer->SetSharedMaterial(material);
}
