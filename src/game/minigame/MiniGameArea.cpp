/*
 * Hands out bullet spots by moving one index forward, lowers the banner with a tween and switches
 * off bullets that enter the trigger.
 */
#include "game/minigame/MiniGameArea.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tween/TransformTweens.h"

engine::Transform* MiniGameArea::SetBulletToSpot() {
    // Tested before the index moves, so surplus calls change nothing: with 3 spots the fourth call
    // returns null and the index stays at 2.
    if (bulletIndex + 1 >= static_cast<int>(bulletSpots.size())) return nullptr;
    bulletIndex += 1;
    return bulletSpots[static_cast<std::size_t>(bulletIndex)].Get();
}

void MiniGameArea::CloseBanner() {
    engine::Transform* banner = minigameBanner.Get();
    if (!banner) return;
    tween::DOMoveY(*banner, banner->position().y - BANNER_DROP, BANNER_DROP_DURATION);
}

void MiniGameArea::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Bullet")) other.gameObject().SetActive(false);
}

void MiniGameArea::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "bulletSpots", bulletSpots);
    engine::Field(v, "minigameBanner", minigameBanner);
    engine::Field(v, "bulletIndex", bulletIndex);
}
