#include "game/weapon/WeaponFeedback.h"

// Nothing to reach yet: the managers arrive with the interface library.
void WeaponFeedback::PlayShoot(WeaponSound) {}

void WeaponFeedback::Play(WeaponSound) {}

void WeaponFeedback::LightHaptic() {}
