#pragma once
// BulletGathering: whatever holds the gathered bullets of the current minigame (the
// minigame manager). The loader finds it among the loaded components when a minigame
// starts and loads that very list: the minigame builds on the weapon, not the other way
// round.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/weapon/GatheredBullet.h"

class BulletGathering {
public:
    virtual ~BulletGathering() = default;
    // In landing order, without duplicates.
    virtual std::vector<engine::Ref<GatheredBullet>>& GatheredBullets() = 0;
    // The most bullets one minigame of the level can hand over, for the loader to have
    // that many ready when the level starts.
    virtual int MostGathered() const = 0;
};
