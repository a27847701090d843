/*
 * Maps a component to the names of the pools it takes from, by testing its type against the game's
 * classes one after another. Append adds to the caller's list through two helpers, one for plain
 * pool names and one for effect kinds, whose names VFXManager supplies. The list is neither
 * cleared nor rid of duplicates, so a caller can gather several components in it.
 */
#include "app/validate/PoolRequests.h"

#include <initializer_list>
#include <string_view>

#include "game/contacts/Player.h"
#include "game/finish/FinishObject.h"
#include "game/minigame/BulletObject.h"
#include "game/minigame/CountHit.h"
#include "game/minigame/FillObject.h"
#include "game/minigame/FillStation.h"
#include "game/services/VFXManager.h"
#include "game/track/Enemy.h"
#include "game/track/Gate.h"
#include "game/track/Obstacle.h"
#include "game/track/StackController.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/LevelModels.h"
#include "game/weapon/PlayerEvolutionHandler.h"
#include "game/weapon/PlayerShootHandler.h"
#include "game/weapon/WeaponEvolveObject.h"

namespace app {
namespace {

// True for classes derived from T as well, so a subclass brings its base's requests along.
template <class T>
bool Is(const engine::Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

// Makes a string of its own from each view, so the list does not depend on the arguments staying
// alive.
void Add(std::vector<std::string>& names, std::initializer_list<std::string_view> pools) {
    for (std::string_view pool : pools) names.emplace_back(pool);
}

void AddEffects(std::vector<std::string>& names, std::initializer_list<FXTypes> kinds) {
    for (FXTypes kind : kinds) names.emplace_back(VFXManager::PoolName(kind));
}

}  // namespace

// The tests are separate ifs and not an else chain, so a component that matches several types gets
// the names of them all.
void PoolRequests::Append(const engine::Component& c, std::vector<std::string>& names) {
    if (Is<PlayerShootHandler>(c)) Add(names, {PlayerShootHandler::BULLET_POOL, PlayerShootHandler::MUZZLE_POOL});
    // Levels count from 0 and pool names from 1: level 0 asks for EmptyBullet1, and the last name
    // ends in MAX_MODEL_INDEX + 1.
    if (Is<GunManager>(c)) {
        AddEffects(names, {FXTypes::Purchase, FXTypes::EvolveBullet});
        // One shell pool per bullet model; levels past the last model show no shell.
        for (int level = 0; level <= LevelModels::MAX_MODEL_INDEX; ++level)
            names.push_back("EmptyBullet" + std::to_string(level + 1));
    }
    if (Is<PlayerEvolutionHandler>(c)) AddEffects(names, {FXTypes::UpgradeEvolve, FXTypes::Evolve});
    if (Is<Player>(c)) {
        // Spelled out here, so renaming one of these pools means changing this text too; the
        // compiler will not notice a mismatch.
        Add(names, {"ObstacleFX", "PlusMoneyFX"});
        AddEffects(names, {FXTypes::Money});
    }
    if (Is<Gate>(c)) AddEffects(names, {FXTypes::BulletHit, FXTypes::GateEnter, FXTypes::GateHit, FXTypes::Plank});
    if (Is<FillStation>(c)) AddEffects(names, {FXTypes::BulletHit});
    if (Is<CountHit>(c)) {
        Add(names, {CountHit::POOL_NAME});
        AddEffects(names, {FXTypes::FillObjEvolve, FXTypes::BulletSpawn});
    }
    if (Is<FillObject>(c)) AddEffects(names, {FXTypes::FillObjEvolve});
    if (Is<BulletObject>(c)) AddEffects(names, {FXTypes::MinigamePlace, FXTypes::BulletPlaced});
    if (Is<Obstacle>(c)) Add(names, {Obstacle::FX_POOL});
    if (Is<Enemy>(c)) Add(names, {"HitFX", "EnemyDieFX"});
    if (Is<StackController>(c)) Add(names, {StackController::POOL_NAME});
    if (Is<WeaponEvolveObject>(c)) AddEffects(names, {FXTypes::DummyHit});
    if (Is<FinishObject>(c)) {
        Add(names, {"DamageFX", "FinishObjectBlowUpFX", "FinishObjectFX"});
        AddEffects(names, {FXTypes::GateHit});
    }
}

}  // namespace app
