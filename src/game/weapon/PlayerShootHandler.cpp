/*
 * Carries out one shot: Shoot picks a method by shootType, which opens the shot at the muzzle,
 * takes bullets from the pool and plays the animation. The muzzle is looked up once per shot and
 * passed down, so the sound, flash and bullets share one place. A missing manager, config or
 * animator drops its own part and lets the rest go on.
 */
#include "game/weapon/PlayerShootHandler.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/feedback/AudioManager.h"
#include "game/services/PoolManager.h"
#include "game/weapon/Bullet.h"

using engine::Quaternion;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

// The muzzle index counts WeaponEvolve events on top of its stored value instead of reading the
// generation. It may run past the list, as FirePoint clamps it.
void PlayerShootHandler::Start() {
    if (EventManager* bus = EventManager::Instance())
        bus->SubscribeEvent(GameEventType::WeaponEvolve, *this, [this] { firePointIndex += 1; });
}

engine::Transform& PlayerShootHandler::FirePoint() const {
    const int count = static_cast<int>(firePoints.size());
    if (count > 0) {
        // With three muzzles, index 5 gives the third. The clamp needs count above 0, hence the
        // test around it; an empty entry falls through to the handler's own transform.
        const int index = engine::Mathf::Clamp(firePointIndex, 0, count - 1);
        if (engine::Transform* muzzle = firePoints[static_cast<std::size_t>(index)].Get()) return *muzzle;
    }
    return transform();
}

// A stored value outside the three modes fires nothing and makes no sound.
void PlayerShootHandler::Shoot(int bulletLevel, float damage) {
    switch (shootType) {
        case ShootType::Single: SingleShoot(bulletLevel, damage); break;
        case ShootType::Double: DoubleShoot(bulletLevel, damage); break;
        case ShootType::Triple: TripleShoot(bulletLevel, damage); break;
    }
}

void PlayerShootHandler::SingleShoot(int bulletLevel, float damage) {
    const engine::Transform& muzzle = FirePoint();
    BeginShot(muzzle);
    const GameConfig* config = GameConfig::Instance();
    // Without a config the spread is 0 and the bullet goes straight.
    const float spread = config ? config->BulletSpread : 0.f;
    // One angle for both axes.
    const float r = engine::Random::Range(-spread, spread);
    // Using r twice ties pitch to yaw: a draw of 1.5 gives (1.5, 1.5, 0), so single shots scatter
    // along one diagonal instead of over a square.
    FireBullet(muzzle, Quaternion::Euler(r, r, 0), bulletLevel, damage);
    EndShot();
}

void PlayerShootHandler::DoubleShoot(int bulletLevel, float damage) {
    const engine::Transform& muzzle = FirePoint();
    BeginShot(muzzle);
    FireSideBullets(muzzle, bulletLevel, damage);
    EndShot();
}

void PlayerShootHandler::TripleShoot(int bulletLevel, float damage) {
    const engine::Transform& muzzle = FirePoint();
    BeginShot(muzzle);
    FireSideBullets(muzzle, bulletLevel, damage);
    FireBullet(muzzle, Quaternion::identity(), bulletLevel, damage);
    EndShot();
}

void PlayerShootHandler::FireSideBullets(const engine::Transform& muzzle, int bulletLevel, float damage) {
    const GameConfig* config = GameConfig::Instance();
    const float yaw = config ? config->BulletRotation : 0.f;
    // 360 - yaw is the same heading as -yaw: a setting of 10 gives 350 and 10, mirrored about
    // straight ahead. With yaw 0 both bullets share one heading.
    FireBullet(muzzle, Quaternion::Euler(0, 360 - yaw, 0), bulletLevel, damage);
    FireBullet(muzzle, Quaternion::Euler(0, yaw, 0), bulletLevel, damage);
}

// Called once per shot, not per bullet, so a triple shot still makes one sound and one flash.
void PlayerShootHandler::BeginShot(const engine::Transform& muzzle) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayShoot(Audio::Shoot, muzzle.position());
    if (PoolManager* pools = PoolManager::Instance()) pools->GetFromPool(MUZZLE_POOL, muzzle.position());
}

// If the pool manager is missing or yields no object, this bullet is dropped quietly while the
// shot's sound, flash and animation still play. Level and damage are set on each object taken, so
// a reused bullet carries this shot's values.
void PlayerShootHandler::FireBullet(const engine::Transform& muzzle, Quaternion rotation, int bulletLevel,
                                    float damage) {
    PoolManager* pools = PoolManager::Instance();
    engine::SceneObject* fired = pools ? pools->GetFromPool(BULLET_POOL, muzzle.position(), rotation) : nullptr;
    if (!fired) return;
    if (Bullet* bullet = fired->GetComponent<Bullet>()) bullet->SetContent(bulletLevel, damage);
}

void PlayerShootHandler::EndShot() {
    if (engine::Animator* a = animator.Get()) a->Play("Shoot");
}

void PlayerShootHandler::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "shootType", shootType);
    engine::Field(v, "firePoints", firePoints);
    engine::Field(v, "animator", animator);
    engine::Field(v, "firePointIndex", firePointIndex);
}
