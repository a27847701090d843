#include "game/contacts/TrackContacts.h"

#include "engine/scene/SceneObject.h"
#include "game/track/ObstacleHitHandler.h"
#include "game/track/SpeedObstacle.h"

namespace TrackContacts {
namespace {

// What the track's own obstacles do; a test may put its own in their place.
void TrackFlash() {
    if (ObstacleHitHandler* handler = ObstacleHitHandler::Instance()) handler->OnObstacleHit();
}

float TrackBandSpeed(const engine::SceneObject& band) {
    const SpeedObstacle* obstacle = band.GetComponent<SpeedObstacle>();
    return obstacle ? obstacle->speed : 0.f;
}

ObstacleFlash flash_ = &TrackFlash;
BandSpeed speed_ = &TrackBandSpeed;

}  // namespace

void SetObstacleFlash(ObstacleFlash flash) { flash_ = flash ? flash : &TrackFlash; }
void SetBandSpeed(BandSpeed speed) { speed_ = speed ? speed : &TrackBandSpeed; }

void FlashObstacleHit() { flash_(); }

float SpeedOf(const engine::SceneObject& band) { return speed_(band); }

}  // namespace TrackContacts
