#include "game/player/CameraAspectSetter.h"

#include "engine/render/Camera.h"

namespace CorvelFramework::Game::AspectSetter {

void CameraAspectSetter::Awake() {
    // There is no editor pass to fill the field, so an empty one takes the camera here.
    if (!camera) camera = GetComponent<engine::Camera>();
    if (engine::Camera* target = camera.Get(); target && aspect) target->SetAspect(aspect->Value());
}

void CameraAspectSetter::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "aspect", aspect);
    engine::Field(v, "camera", camera);
}

}  // namespace CorvelFramework::Game::AspectSetter
