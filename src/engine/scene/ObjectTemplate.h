#pragma once
// ObjectTemplate: a description of an object tree that can be copied into a scene any
// number of times (Instantiate). Data templates implement it; tests may too.
#include <string>

namespace engine {

class Scene;
class SceneObject;
class Transform;

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& name() const = 0;
    // Builds a new, independent tree under `parent` (or as a root of `scene`). The engine
    // has marked the scene as building: no lifecycle runs until Instantiate finishes.
    // Returns null when the template cannot be built (the template reports why).
    virtual SceneObject* Build(Scene& scene, Transform* parent) const = 0;
};

}  // namespace engine
