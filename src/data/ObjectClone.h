#pragma once
// ObjectClone: a template made from a live object tree, for copying objects that code
// built (Instantiate(ObjectClone(obj, registry))). Each Build copies names, tags,
// layers, active flags, local poses and every component with its fields; references
// into the source tree point at the copy's own objects, references outside it stay.
// The copy keeps the source's names. Every component type must be registered.
#include <string>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace data {

class ComponentRegistry;

class ObjectClone final : public engine::ObjectTemplate {
public:
    ObjectClone(engine::SceneObject& source, const ComponentRegistry& registry);

    const std::string& name() const override { return name_; }
    // Null (after logging why) when the source is gone or has an unregistered component.
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override;

private:
    engine::Ref<engine::SceneObject> source_;
    const ComponentRegistry& registry_;
    std::string name_;
};

}  // namespace data
