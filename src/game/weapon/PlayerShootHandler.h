#pragma once
// PlayerShootHandler: the weapon's trigger. Every loader bullet that crosses the fire
// point calls Shoot; the mode that gates set (shootType) decides how many bullets leave
// the muzzle of the current weapon generation, all with the loader bullet's level and
// damage. Each shot plays the shot sound, a muzzle flash from pool "MuzzleFX" and the
// animator state "Shoot"; the bullets come from pool "Bullet".
//
// Headings: a single shot is rotated by (r, r, 0) with r uniform in +-BulletSpread, drawn
// once per shot; a double shot by (0, 360 - BulletRotation, 0) then (0, BulletRotation,
// 0); a triple adds (0, 0, 0) last. A bullet's rotation acts twice in flight, so the side
// bullets fly at twice those yaws.
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/weapon/ShootType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class PlayerShootHandler final : public SceneSingleton<PlayerShootHandler> {
public:
    static constexpr std::string_view BULLET_POOL = "Bullet";
    static constexpr std::string_view MUZZLE_POOL = "MuzzleFX";

    ShootType shootType = ShootType::Single;
    std::vector<engine::Ref<engine::Transform>> firePoints;  // one muzzle per weapon generation
    engine::Ref<engine::Animator> animator;
    int firePointIndex = 0;

    void Shoot(int bulletLevel, float damage);
    void ChangeShootingType(ShootType type) { shootType = type; }

    // The muzzle in use. Weapon generations past the last muzzle stay on the last one;
    // with no muzzle at all, the handler's own transform.
    engine::Transform& FirePoint() const;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void SingleShoot(int bulletLevel, float damage);
    void DoubleShoot(int bulletLevel, float damage);
    void TripleShoot(int bulletLevel, float damage);
    // The sound and the muzzle flash that open every shot.
    void BeginShot(const engine::Transform& muzzle);
    void FireBullet(const engine::Transform& muzzle, engine::Quaternion rotation, int bulletLevel, float damage);
    // The left bullet, then the right one, of a double or triple shot.
    void FireSideBullets(const engine::Transform& muzzle, int bulletLevel, float damage);
    void EndShot();
};
