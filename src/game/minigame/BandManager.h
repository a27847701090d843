#pragma once
// BandManager: marks the conveyor band (its own position) and where the band leads (the
// current minigame area). Bullets jumping onto the band read both.
#include "engine/math/Vector3.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Transform;
}

class BandManager final : public SceneSingleton<BandManager> {
public:
    engine::Vector3 GetBandPosition() const;
    // Null when the level has no minigame area.
    engine::Transform* GetMinigamePos() const;
};
