#pragma once
// Scene: a loaded set of objects. It owns every object in it; roots keep their order,
// which is the hierarchy order of lookups.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

class Scene final : public Object {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene() override;

    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return isLoaded_; }
    Engine& engine() const { return *engine_; }

    // A new root object (or a child of `parent`). While the scene is being built the
    // object gets no lifecycle calls; otherwise it is active at once (it has no
    // components yet, so there is nothing to call).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    const std::vector<SceneObject*>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Objects that will leave their parents for the root while the scene plays (a
    // gate's bricks as they fly off): each call adds to the room kept for them, so
    // lifting them later allocates nothing.
    void ExpectRoots(std::size_t more) {
        expectedRoots_ += more;
        roots_.reserve(roots_.size() + expectedRoots_);
    }

    // Internal bookkeeping for Transform, the loaders and the engine.
    void AddRoot(SceneObject& object, int index = -1);
    void RemoveRoot(SceneObject& object);
    std::unique_ptr<SceneObject> ReleaseObject(SceneObject& object);
    void AdoptObject(std::unique_ptr<SceneObject> object);
    void SetLoaded(bool loaded) { isLoaded_ = loaded; }
    bool building() const { return building_; }
    void SetBuilding(bool building) { building_ = building; }
    std::size_t objectCount() const { return objects_.size(); }

private:
    Engine* engine_;
    int buildIndex_;
    bool isLoaded_ = false;
    bool building_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::size_t expectedRoots_ = 0;
};

}  // namespace engine
