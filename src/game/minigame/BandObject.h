#pragma once
// BandObject: sits on a fill set piece beside its FillObject. When the collider tagged
// "Collector" enters, it hands the stack to the band (bullet i leaves i steps of
// BulletObject's LEAVE_STEP after the first), disables itself so the hand-over happens
// once, and sinks the set piece SINK_DEPTH units in SINK_DURATION.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

class BandObject final : public engine::Component {
public:
    static constexpr float SINK_DEPTH = 10;          // world units
    static constexpr float SINK_DURATION = 0.35f;  // seconds

    std::vector<engine::Ref<engine::Transform>> bandObjects;  // handed to the band, in stack order

    void MoveToBand();

    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;
};
