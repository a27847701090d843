#pragma once
// DestroySceneObject: Destroy() destroys the component's own scene object.
#include "engine/scene/Component.h"

namespace CorvelFramework::Game::Utilities {

class DestroySceneObject : public engine::Component {
public:
    void Destroy();
};

}  // namespace CorvelFramework::Game::Utilities
