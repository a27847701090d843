#pragma once
// TrackContacts: the two things the character's contacts take from the track's
// obstacles: the red screen flash of an obstacle hit (ObstacleHitHandler) and the speed
// of a speed band (its SpeedObstacle). Tests may set their own in their place; setting
// null brings the track's back. Process-wide: they describe types, not one run.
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
