#pragma once
// FillObject: the stack of bullet objects on a fill set piece. The count station adds
// bullets to it, the evolve station sets the model every bullet shows, and the band
// object takes the whole stack at the hand-over.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class BulletObject;

class FillObject final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> canvas;      // the set piece's interface holder
    std::vector<engine::Ref<BulletObject>> bullets;  // in the order added, no bullet twice
    int evolveLevel = 0;                          // the model index every bullet shows

    void OnCountLevelUp(BulletObject& bullet);
    // Plays FillObjEvolve beside every bullet, then shows the level's model on all.
    void OnEvolveLevelUp(int level);
    void UpdateModels();
    // The bullets' transforms, in order, in a new list.
    std::vector<engine::Ref<engine::Transform>> GetBandObjectBullets() const;
    // The same, appended to `out` (no list of its own to make).
    void AppendBandObjectBullets(std::vector<engine::Ref<engine::Transform>>& out) const;
    void DisableCanvas();

    void Fields(engine::FieldVisitor& v) override;
};
