#pragma once
// BulletObject: one bullet of a fill stack, and later of the band and a minigame spot,
// until the loader takes it into its chamber. Shows one model per level.
//   - MoveToMinigame: after delay x LEAVE_STEP it jumps onto the band (BAND_OFFSET from
//     the band manager in x and y, ahead of itself in z) in BandObjectJumpSpeed s, rides
//     under the current minigame area to its local z 0 at BandForwardSpeed, is listed by
//     the minigame and settles on the area's next free spot in SETTLE_DURATION.
//   - MoveToChamber: jumps onto the loader's first bullet in CHAMBER_DURATION, then joins
//     the loader at its level and goes back to its pool.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/weapon/GatheredBullet.h"

namespace engine {
class SceneObject;
}

class BulletObject final : public GatheredBullet {
public:
    int bulletLevel = 0;  // also the index of the model shown
    engine::Vector3 startSize{3.5f, 3.5f, 3.5f};
    std::vector<engine::Ref<engine::SceneObject>> models;  // one per level, in level order

    // Restores startSize and shows the model of `index`; past the last model the last
    // one shows, while bulletLevel keeps the level the loader will get.
    void SetModel(int index);
    void MoveToMinigame(float delay);
    void MoveToChamber(engine::Transform& parent) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    void RideBand();
    void Land();
    void Chambered();
};
