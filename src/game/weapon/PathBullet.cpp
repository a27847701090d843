/*
 * Keeps one loader bullet's level, damage and look, and hands level and damage to
 * PlayerShootHandler when it fires. SetContent sets the level and puts the bullet on a path, Start
 * derives the damage from that level, and Fire and ReloadBullet then switch the look between spent
 * and loaded. Calls that reach the follower do nothing when there is none.
 */
#include "game/weapon/PathBullet.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/weapon/LevelModels.h"
#include "game/weapon/PlayerShootHandler.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

// Start binds one subscription to it; the room for it is made with the bullet.
void PathBullet::Awake() { ReserveWatchers(1); }

// Overwrites whatever damage was loaded or set before: level 2 gives 0.1 x 3 = 0.3. The level
// therefore has to be in place before this runs.
void PathBullet::Start() {
    if (EventManager* bus = EventManager::Instance())
        bus->SubscribeEvent(GameEventType::GameEnd, *this, [this] {
            if (spline::SplineFollower* f = follower.Get()) f->follow = false;
        });
    damage = DAMAGE_STEP * static_cast<float>(bulletLevel + 1);
    // Level -1 would deal nothing.
    if (damage == 0.f) damage = DAMAGE_STEP;
}

// The level is stored first because ShowModel reads it, and the old model is hidden first because
// showing one leaves the others alone. Damage is not touched here.
void PathBullet::SetContent(spline::SplinePath& spline, int level) {
    bulletLevel = level;
    HideModels();
    ShowModel();
    transform().SetParent(&spline.transform(), true);
    SetSpline(spline);
}

void PathBullet::SetSpline(spline::SplinePath& spline) {
    if (spline::SplineFollower* f = follower.Get()) f->SetSpline(&spline);
}

void PathBullet::SetDistance(float distance) {
    if (spline::SplineFollower* f = follower.Get()) f->SetDistance(distance);
}

void PathBullet::SetSpeed(float speed) {
    if (spline::SplineFollower* f = follower.Get()) f->followSpeed = speed;
}

void PathBullet::ReloadBullet() { ShowModel(); }

void PathBullet::Fire() {
    HideModels();
    if (PlayerShootHandler* handler = PlayerShootHandler::Instance()) handler->Shoot(bulletLevel, damage);
}

void PathBullet::Evolve() {
    // The cap is on damage, not level. At 0.1 a step it is reached near level 119, long after the
    // models stop changing at index 12.
    if (damage >= MAX_DAMAGE) return;
    HideModels();
    damage += DAMAGE_STEP;
    bulletLevel += 1;
    ShowModel();
}

void PathBullet::ResetBullet() { HideModels(); }

void PathBullet::HideModels() { LevelModels::HideAll(bulletModels); }

void PathBullet::ShowModel() { LevelModels::Show(bulletModels, bulletLevel); }

void PathBullet::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "bulletModels", bulletModels);
    engine::Field(v, "follower", follower);
    engine::Field(v, "bulletLevel", bulletLevel);
    engine::Field(v, "damage", damage);
}
