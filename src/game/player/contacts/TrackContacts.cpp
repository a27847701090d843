/*
 * Forwards the contacts' calls through two function pointers, each checked for null before use.
 */
#include "game/player/contacts/TrackContacts.h"

namespace TrackContacts {
namespace {
ObstacleFlash flash_ = nullptr;
BandSpeed speed_ = nullptr;
}  // namespace

// A later call replaces the earlier hook, and nullptr unsets it.
void SetObstacleFlash(ObstacleFlash flash) { flash_ = flash; }
void SetBandSpeed(BandSpeed speed) { speed_ = speed; }

void FlashObstacleHit() {
    if (flash_) flash_();
}

float SpeedOf(const engine::SceneObject& band) { return speed_ ? speed_(band) : 0.f; }

}  // namespace TrackContacts
