#pragma once
// CameraController: follows the run's phases with three virtual cameras and the win
// confetti. The start camera shows until GameStart, the main camera until
// ReachedFinish, then the finish camera; switching is activating one and deactivating
// the other, and the camera brain blends between them. Nothing switches back within a
// scene. GameWon shows the confetti.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class CameraController final : public engine::Component {
public:
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::SceneObject> confetties;
    engine::Ref<engine::SceneObject> startCam;
    engine::Ref<engine::SceneObject> mainCam;
    engine::Ref<engine::SceneObject> finishCam;
};
