#pragma once
// Obstacle: a trap that wears down by one visible part per contact with the character,
// parts used up in list order. After the last part its collider goes off and the trap's
// object is deactivated for the rest of the level. The knock-back is the character's own
// reaction to the "Obstacle" tag; the trap only shows "TrapFX" and loses a part.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class Obstacle final : public engine::Component {
public:
    static constexpr const char* FX_POOL = "TrapFX";
    static constexpr float FX_HEIGHT = 1.5f;  // units above the trap's origin

    std::vector<engine::Ref<engine::SceneObject>> trapParts;
    int partIndex = 0;  // the next part to remove

    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;
};
