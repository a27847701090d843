/*
 * Moves a bullet through chains of tweens in which each completion starts the next step: jump,
 * ride and landing on the way to a spot, and later one jump into the chamber. The managers are
 * looked up when a step runs, not ahead, so a missing band, area or minigame manager ends the move
 * at that point. The level set by SetModel travels with the bullet and reaches the gun in
 * Chambered.
 */
#include "game/minigame/BulletObject.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameConfig.h"
#include "game/feedback/AudioManager.h"
#include "game/minigame/BandManager.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"
#include "game/services/VFXManager.h"
#include "game/weapon/GunManager.h"
#include "tween/TransformTweens.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;

namespace {

constexpr float LEAVE_STEP = 0.1f;  // seconds between two bullets leaving a stack
constexpr float JUMP_HEIGHT = 2;
const Vector3 BAND_OFFSET{1.5f, 0.5f, 5};  // x, y from the band manager; z ahead of the bullet
constexpr float SETTLE_DURATION = 0.25f;
const Vector3 SPOT_EULER{270, 270, 0};
constexpr float CHAMBER_DURATION = 0.3f;
constexpr float CHAMBER_SCALE_DURATION = 0.2f;
const Vector3 CHAMBER_EULER{90, 0, 0};

}  // namespace

void BulletObject::SetModel(int index) {
    // Undoes the scale of 1 that MoveToChamber leaves, so a reused bullet has its stack size
    // again.
    transform().SetLocalScale(startSize);
    for (auto& model : models)
        if (engine::SceneObject* m = model.Get()) m->SetActive(false);
    bulletLevel = index;
    if (models.empty()) return;
    // With three models, index 5 shows model 2 and index -1 model 0; the return for an empty list
    // keeps the upper bound from being -1.
    const int shown = engine::Mathf::Clamp(index, 0, static_cast<int>(models.size()) - 1);
    if (engine::SceneObject* m = models[static_cast<std::size_t>(shown)].Get()) m->SetActive(true);
}

void BulletObject::MoveToMinigame(float delay) {
    BandManager* band = BandManager::Instance();
    if (!band) return;
    const Vector3 bandPosition = band->GetBandPosition();
    // Fixed at the call, before the delay runs: with the band at x 4, y 1 and the bullet at z 12
    // it is (5.5, 1.5, 17).
    const Vector3 target(bandPosition.x + BAND_OFFSET.x, bandPosition.y + BAND_OFFSET.y,
                         transform().position().z + BAND_OFFSET.z);
    // `delay` counts steps, not seconds: a bullet given 3 waits 0.3 s.
    tween::DOJump(transform(), target, JUMP_HEIGHT, 1, GameConfig::Instance()->BandObjectJumpSpeed)
        .SetDelay(delay * LEAVE_STEP)
        .SetEase(tween::Ease::Linear)
        .OnComplete(+[](BulletObject& bullet) { bullet.RideBand(); }, *this);
}

void BulletObject::RideBand() {
    BandManager* band = BandManager::Instance();
    engine::Transform* area = band ? band->GetMinigamePos() : nullptr;
    if (!area) return;
    // Parented before the tween starts, since local z 0 must mean the area's own z; at speed 4, a
    // bullet 12 units off rides for 3 s.
    transform().SetParent(area, true);
    tween::DOLocalMoveZ(transform(), 0, GameConfig::Instance()->BandForwardSpeed)
        .SetSpeedBased()
        .SetEase(tween::Ease::Linear)
        .OnComplete(+[](BulletObject& bullet) { bullet.Land(); }, *this);
}

void BulletObject::Land() {
    MinigameManager* minigames = MinigameManager::Instance();
    if (!minigames) return;
    minigames->AddBullet(*this);
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::MinigamePlace, transform().position());
    MiniGameArea* area = minigames->GetCurrentMinigame();
    engine::Transform* spot = area ? area->SetBulletToSpot() : nullptr;
    if (!spot) return;  // no free spot: it stays on the band's end, still listed
    transform().SetParent(spot, true);
    tween::DOLocalMove(transform(), Vector3::zero(), SETTLE_DURATION).SetEase(tween::Ease::Linear);
    tween::DOLocalRotate(transform(), SPOT_EULER, SETTLE_DURATION);
}

void BulletObject::MoveToChamber(engine::Transform& parent) {
    transform().SetParent(&parent, true);
    tween::DOLocalRotate(transform(), CHAMBER_EULER, CHAMBER_DURATION);
    tween::DOScale(transform(), 1.f, CHAMBER_SCALE_DURATION);
    // The scale tween ends at 0.2 s, before this jump's 0.3 s, so the bullet has its full chamber
    // size when Chambered hides it.
    tween::DOLocalJump(transform(), Vector3::zero(), JUMP_HEIGHT, 1, CHAMBER_DURATION)
        .OnComplete(+[](BulletObject& bullet) { bullet.Chambered(); }, *this);
}

void BulletObject::Chambered() {
    if (GunManager* gun = GunManager::Instance()) gun->SpawnBullet(bulletLevel, false);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(Audio::BulletPlaced, transform().position());
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::BulletPlaced, transform().position());
    gameObject().SetActive(false);
}

void BulletObject::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "bulletLevel", bulletLevel);
    engine::Field(v, "startSize", startSize);
    engine::Field(v, "models", models);
}
