#pragma once
// TrackContacts: the two things the character's contacts take from the track's
// obstacles: the red screen flash of an obstacle hit and the speed of a speed band.
// Those obstacles are built in the track folder; the app points these hooks at them,
// so the contacts read the tag here and the value there. Unset, a hit shows no flash and
// a band adds nothing. Process-wide: they describe types, not one run.
namespace engine {
class SceneObject;
}

namespace TrackContacts {

using ObstacleFlash = void (*)();
using BandSpeed = float (*)(const engine::SceneObject& band);  // the `speed` of its SpeedObstacle

void SetObstacleFlash(ObstacleFlash flash);
void SetBandSpeed(BandSpeed speed);

void FlashObstacleHit();
float SpeedOf(const engine::SceneObject& band);

}  // namespace TrackContacts
