#pragma once
// Component: behaviour attached to a SceneObject. The engine calls the lifecycle in this
// order: Awake (once, when the object is first active), OnEnable (each enable), Start
// (once, before the first Update), FixedUpdate/Update/LateUpdate, OnDisable (each
// disable, and before destruction when enabled), OnDestroy. An inactive object's
// components get nothing until the object becomes active.
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Collision;
class Routine;
class RoutineHandle;
class SceneObject;
class Scene;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy: what the callbacks see.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines started here end when this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}

    // Data fields, in declaration order. Components without data keep the default.
    virtual void Fields(FieldVisitor&) {}

    // Internal: lifecycle state kept by the engine.
    struct LifecycleState {
        bool awoken = false;
        bool started = false;
        bool destroyed = false;      // OnDestroy ran
        bool destroyPending = false; // Destroy() was asked; happens at the end of the frame
        int activeIndex = -1;        // slot in the engine's list of enabled components
    };
    LifecycleState& lifecycle() { return state_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Lifecycle;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool enableDelivered_ = false;
    LifecycleState state_;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
