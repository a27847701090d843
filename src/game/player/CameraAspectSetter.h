#pragma once
// CameraAspectSetter: gives the camera on its object a fixed aspect ratio (width over
// height) from a float variable when it is created, in place of the screen's.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/framework/signalry/TypedVariable.h"

namespace engine {
class Camera;
}

namespace CorvelFramework::Game::AspectSetter {

class CameraAspectSetter final : public engine::Component {
public:
    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

    Signalry::FloatVariable* aspect = nullptr;
    engine::Ref<engine::Camera> camera;  // the camera on the same object
};

}  // namespace CorvelFramework::Game::AspectSetter
