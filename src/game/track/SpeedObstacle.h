#pragma once
// SpeedObstacle: a speed band on the track. The character reads `speed` when it enters
// the band (tag "SpeedObstacle"); the band itself only shows which way it works: the
// speed-up material turned half round, or the slow-down material as it stands, and a
// pattern that scrolls by a fixed step every frame while the band is active.
// Bands that share a material scroll it together; a disabled band sets it back to rest
// but keeps its own offset, which it applies again when it comes back.
#include "engine/math/Vector2.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

class SpeedObstacle final : public engine::Component {
public:
    static constexpr float SCROLL_STEP = 0.01f;  // texture units per frame, not per second

    float speed = 0;  // >= 0 speeds the character up, < 0 slows it down
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Vector2 offset;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine BandMover();
};
