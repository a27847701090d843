#pragma once
// SceneObject: a named node of a scene with a tag, a layer, an active flag, a Transform
// (always its first component) and an ordered list of components. Owned by its scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;
class Engine;
class Scene;
class Transform;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // A component added to an active object (outside construction) gets Awake and, when
    // enabled, OnEnable before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AddComponent(std::unique_ptr<Component>(std::move(owned)));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectStorageAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // Internal, for the engine and loaders.
    bool constructing() const { return constructing_; }
    void SetConstructing(bool c) { constructing_ = c; }
    bool destroyPending() const { return destroyPending_; }
    void MarkDestroyPending() { destroyPending_ = true; }
    void SetActiveInHierarchyFlag(bool a) { activeInHierarchy_ = a; }
    void SetScene(Scene& scene) { scene_ = &scene; }
    std::unique_ptr<Component> ReleaseComponent(Component& component);

    // Counts changes that can change what a parent lookup finds (a component added,
    // destroyed or released, a transform re-parented), process-wide, so a lookup that
    // runs every step can keep its answer until the next change.
    static std::uint64_t structureVersion() { return structureVersion_; }
    static void NoteStructureChanged() { ++structureVersion_; }
    // Counts changes that add to the trees or move things within them (an object made, a
    // component added or released, an object re-parented, put among the roots or moved
    // among its siblings), process-wide: a walk over trees that saw none while it ran
    // has visited everything they hold.
    static std::uint64_t arrivalVersion() { return arrivalVersion_; }
    static void NoteArrival() { ++arrivalVersion_; }

private:
    static inline std::uint64_t structureVersion_ = 0;
    static inline std::uint64_t arrivalVersion_ = 0;
    // Destroyed, waiting to be freed. The transform never reads gone: it serves its
    // object until the object is freed.
    bool IsGone(const Component& c) const;

    Scene* scene_;
    Transform* transform_ = nullptr;
    ComponentList components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine

#include "engine/scene/Transform.h"
