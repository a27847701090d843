/*
 * Keeps a stack of pooled bullets and the bar's maximum in step. OnEnable reserves room, takes the
 * starting bullets and only then sets the maximum, because it is worked out from spawnAmount,
 * which the loop counts up. LeveledUp later puts one bullet under the others and, from its second
 * run on, raises spawnAmount, which GrowthSteps reports to the base class. Both ways list the
 * bullet in spawnedBullets and pass it to the fill object when there is one.
 */
#include "game/minigame/CountHit.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/services/PoolManager.h"
#include "game/services/VFXManager.h"
#include "game/minigame/BandObject.h"
#include "game/minigame/BulletObject.h"
#include "game/minigame/FillObject.h"
#include "game/feedback/Audio.h"
#include "game/feedback/HapticManager.h"
#include "tween/TransformTweens.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

namespace {

constexpr float PUSH_DURATION = 0.35f;
const Vector3 STATION_FX_OFFSET{0, -1, 0};
const Vector3 SPAWN_FX_OFFSET{-1.7f, 0, 0};
const Vector3 SPAWN_FX_EULER{270, 0, 0};

float Spacing() { return GameConfig::Instance()->FillObjBulletSpacing; }

}  // namespace

Audio CountHit::FullBarSound() const { return Audio::Magazine; }

float CountHit::StartMaximum() const {
    // With an increase amount of 5, one bullet gives 1, three give 15 and none gives 0.
    return spawnAmount == 1 ? 1.f : IncreaseAmount() * static_cast<float>(spawnAmount);
}

void CountHit::OnEnable() {
    CaptureButtonScale();
    SetTexts();
    StartDrain();
    Reserve();
    // Starts at slot 1, since slot 0 is where LeveledUp brings a bullet in: at a spacing of 0.5,
    // three bullets rest at 0.5, 1 and 1.5.
    for (int i = 1; i <= bulletCount; ++i) {
        engine::Transform* bullet = TakeBullet();
        // Bullets the pool could not give are not counted, so the maximum fits the stack that was
        // really built.
        if (!bullet) break;
        bullet->SetLocalPosition(Vector3(0, Spacing() * static_cast<float>(i), 0));
        spawnAmount += 1;
    }
    ConfigureBar(StartMaximum());
}

// Level-ups only take bullets from the pool, so its members bound the stack: reserving
// for them keeps a filling station off the heap.
void CountHit::Reserve() {
    // A negative count is taken as 0, as the cast would turn it into a huge size; 2 bullets and a
    // pool of 20 make room for 22.
    std::size_t members = static_cast<std::size_t>(bulletCount > 0 ? bulletCount : 0);
    if (PoolManager* pools = PoolManager::Instance())
        for (std::size_t i = 0; i < pools->pools.size() && i < pools->pooledItems().size(); ++i)
            if (pools->pools[i].Name == POOL_NAME) members += pools->pooledItems()[i].size();
    spawnedBullets.reserve(spawnedBullets.size() + members);
    if (FillObject* fill = fillObject.Get()) {
        fill->bullets.reserve(fill->bullets.size() + members);
        // The band takes the whole stack over at once.
        if (BandObject* band = fill->GetComponent<BandObject>()) band->bandObjects.reserve(band->bandObjects.size() + members);
    }
    if (engine::Transform* point = spawnPoint.Get())
        point->ReserveChildren(static_cast<std::size_t>(point->childCount()) + members);
}

// Returns null without a pool manager, a spawn point or a pooled bullet; otherwise the bullet is
// listed here, while the caller sets its slot and counts it.
engine::Transform* CountHit::TakeBullet() {
    PoolManager* pools = PoolManager::Instance();
    engine::Transform* point = spawnPoint.Get();
    if (!pools || !point) return nullptr;
    engine::SceneObject* taken = pools->GetFromPool(POOL_NAME, point->position(), engine::Quaternion::identity(), point);
    if (!taken) return nullptr;
    spawnedBullets.emplace_back(&taken->transform());
    if (BulletObject* bullet = taken->GetComponent<BulletObject>())
        if (FillObject* fill = fillObject.Get()) fill->OnCountLevelUp(*bullet);
    return &taken->transform();
}

void CountHit::LeveledUp() {
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::FillObjEvolve, transform().position() + STATION_FX_OFFSET);

    // The new bullet enters at the bottom and the whole stack rises one slot; each rise
    // ends with the spawn effect at the new bullet.
    PoolManager* pools = PoolManager::Instance();
    engine::Transform* point = spawnPoint.Get();
    engine::SceneObject* fresh =
        pools && point ? pools->GetFromPool(POOL_NAME, point->position(), engine::Quaternion::identity(), point) : nullptr;
    if (fresh) {
        spawnedBullets.emplace_back(&fresh->transform());
        // The new bullet is already listed and rises too, from slot 0 to slot 1; with three older
        // ones the effect plays four times.
        for (const auto& entry : spawnedBullets) {
            engine::Transform* t = entry.Get();
            if (!t) continue;
            tween::DOLocalMoveY(*t, Spacing(), PUSH_DURATION)
                .SetRelative()
                .OnComplete(
                    +[](engine::Transform& newest) {
                        if (VFXManager* vfx = VFXManager::Instance())
                            vfx->Play(FXTypes::BulletSpawn, newest.position() + SPAWN_FX_OFFSET,
                                      engine::Quaternion::Euler(SPAWN_FX_EULER));
                    },
                    fresh->transform());
        }
        if (BulletObject* bullet = fresh->GetComponent<BulletObject>())
            if (FillObject* fill = fillObject.Get()) fill->OnCountLevelUp(*bullet);
    }
    // With one starting bullet, spawnAmount stays 1 after the first level-up and is 2 after the
    // second.
    if (isFirstBullet) {
        isFirstBullet = false;
    } else {
        spawnAmount += 1;
        if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Light);
    }
}

void CountHit::LevelUp() {
    EmptyBar();
    level += 1;
    // With an increase amount of 5 and three counted bullets, a maximum of 15 becomes 30.
    maxValue += IncreaseAmount() * static_cast<float>(spawnAmount);
}

void CountHit::ResetLevel() {
    EmptyBar();
    level = 0;
    maxValue = IncreaseAmount() * static_cast<float>(spawnAmount);
    if (FillObject* fill = fillObject.Get()) fill->OnEvolveLevelUp(0);
    // OnEnable reads this count, so enabling the station again adds no bullets.
    bulletCount = 0;
}

void CountHit::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "bulletCount", bulletCount);
    BarFields(v);
    engine::Field(v, "level", level);
    SceneFields(v);
    engine::Field(v, "spawnPoint", spawnPoint);
    engine::Field(v, "buttonMesh", buttonMesh);
}
