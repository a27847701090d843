#pragma once
// DestroyComponent: Destroy() destroys `componentToDestroy`. The field takes any
// component, so a data file picks it with a component selector:
//   {"type": "DestroyComponent", "componentToDestroy": {"ref": "door", "component": "BoxCollider"}}
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace CorvelFramework::Game::Utilities {

class DestroyComponent : public engine::Component {
public:
    engine::Ref<engine::Component> componentToDestroy;

    void Destroy();
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace CorvelFramework::Game::Utilities
