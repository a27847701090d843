#pragma once
// GatheredBullet: a bullet object waiting on a minigame spot, as the loader sees it. The
// conveyor band's bullet object implements it; the loader only sends it on its way, and
// the bullet joins the loader itself when it lands (GunManager::SpawnBullet).
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class GatheredBullet : public engine::Component {
public:
    // Jumps onto `chamber` (the loader's first bullet) and, on arrival, spawns a loader
    // bullet of its own level.
    virtual void MoveToChamber(engine::Transform& chamber) = 0;
};
