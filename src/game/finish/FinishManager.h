#pragma once
// FinishManager: the high-score sign beside the finish area. It stands at the farthest
// row ever blown up (the local z of the rows), kept in the store under
// highScoreSignKEY, and only ever moves forward.
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Transform;
}

class FinishManager final : public SceneSingleton<FinishManager> {
public:
    static constexpr float SIGN_MOVE_DURATION = 0.5f;  // seconds

    engine::Ref<engine::Transform> highScoreSign;
    std::string highScoreSignKEY = "HIGHSCORE";
    float signZPosition = 0;  // the farthest row so far, local z

    // A finish object in the row at local z `zPosition` blew up.
    void CheckOnBlowUp(float zPosition);

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
