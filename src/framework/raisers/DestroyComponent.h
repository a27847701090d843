#pragma once
// DestroyComponent: Destroy() destroys `componentToDestroy`. A data file names an object,
// not a component, so there `componentType` (a registered type name, "BoxCollider")
// says which of the object's components is meant.
//   {"type": "DestroyComponent", "componentToDestroy": {"ref": "door"}, "componentType": "BoxCollider"}
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace CorvelFramework::Game::Utilities {

class DestroyComponent : public engine::Component {
public:
    engine::Ref<engine::Component> componentToDestroy;
    std::string componentType;

    void Destroy();
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace CorvelFramework::Game::Utilities
