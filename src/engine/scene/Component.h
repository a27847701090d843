#pragma once
// Component: behaviour attached to a SceneObject. The engine calls the lifecycle in this
// order: Awake (once, when the object is first active), OnEnable (each enable), Start
// (once, before the first Update), FixedUpdate/Update/LateUpdate, OnDisable (each
// disable, and before destruction when enabled), OnDestroy. An inactive object's
// components get nothing until the object becomes active.
//
// ComponentWatcher: something outside a component that must learn when it is disabled
// or goes away (lifetime-bound streams). Watchers are told after the component's own
// callbacks; see Component::AddWatcher.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/scene/WalkList.h"

namespace engine {

class Collider;
class Collision;
class Routine;
class RoutineHandle;
class SceneObject;
class Scene;
class Transform;
class Component;

// Watches one component at a time (adding it to another moves it) and leaves it when
// destroyed. During a delivery a watcher may remove itself or others, be destroyed, or
// add watchers (those hear from the next event on).
class ComponentWatcher {
public:
    ComponentWatcher() = default;
    ComponentWatcher(const ComponentWatcher&) = delete;
    ComponentWatcher& operator=(const ComponentWatcher&) = delete;
    virtual ~ComponentWatcher();

    // Null before the first AddWatcher, after RemoveWatcher and once it went.
    Component* watched() const { return watched_; }

    // Right after the component's OnDisable: disabled, object deactivated, or about to be
    // destroyed while enabled.
    virtual void OnWatchedDisable(Component&) {}
    // The component goes. The watcher is detached before the call. From the engine's
    // destruction (alone, with its object, with its scene) it comes right after
    // OnDestroy, before the memory is freed, with `lifecycle().destroyed` true. A
    // component freed any other way (its scene failed to build) tells from its
    // destructor with `destroyed` false: then only its identity may be used.
    virtual void OnWatchedDestroy(Component&) {}

private:
    friend class Component;
    Component* watched_ = nullptr;
};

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

    // Delivering to watchers never allocates; adding one may (the list grows). False,
    // and not added, once the engine destroyed this component (it has told its
    // watchers already).
    bool AddWatcher(ComponentWatcher& watcher);
    void RemoveWatcher(ComponentWatcher& watcher);
    // Room for `more` watchers besides the present ones, so that binding that many
    // streams to this component later allocates nothing.
    void ReserveWatchers(std::size_t more);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty frame hooks take their component off that hook's list for good, so the
    // frame stops calling a hook its class does not handle (an override must not call
    // these).
    virtual void FixedUpdate() { Unheard(LifecycleState::kFixedUpdate); }
    virtual void Update() { Unheard(LifecycleState::kUpdate); }
    virtual void LateUpdate() { Unheard(LifecycleState::kLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    // The empty stay hooks mark their component, so the physics step stops calling a hook
    // its class does not handle (an override need not call these).
    virtual void OnTriggerStay(Collider&) { state_.staysUnheard |= LifecycleState::kTriggerStay; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) { state_.staysUnheard |= LifecycleState::kCollisionStay; }
    virtual void OnCollisionExit(Collision&) {}

    // Data fields, in declaration order. Components without data keep the default.
    virtual void Fields(FieldVisitor&) {}

    // Internal: lifecycle state kept by the engine.
    struct LifecycleState {
        // The frame hooks, each with its own list of the enabled components that have it.
        enum FrameHook : uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kFrameHooks };
        static constexpr uint8_t kTriggerStay = 1, kCollisionStay = 2;
        // The flags in four bytes, in the component's first 64 bytes with its owner and
        // its own flags: what every pass of the frame and of a teardown reads.
        bool awoken : 1 = false;
        bool started : 1 = false;
        bool destroyed : 1 = false;      // the engine's destruction reached it (OnDestroy ran when awoken)
        bool destroyPending : 1 = false; // Destroy() was asked; happens at the end of the frame
        uint8_t staysUnheard = 0;        // the stay hooks it was found not to handle
        uint8_t hooksUnheard = 0;        // the frame hooks it was found not to handle, by bit
        uint8_t hooksListed = 0;         // the hook lists it is in, by bit
        int hookSlot[kFrameHooks] = {-1, -1, -1};  // its slots there, read while listed
    };
    LifecycleState& lifecycle() { return state_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Lifecycle;
    // For Lifecycle, after OnDisable and after OnDestroy (which also detaches all).
    void NotifyWatchersDisable();
    void NotifyWatchersDestroy();
    void Unheard(LifecycleState::FrameHook hook);

    using WatcherList = WalkList<ComponentWatcher*>;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool enableDelivered_ = false;
    bool watched_ = false;  // watchers_ was made
    LifecycleState state_;
    // Made by the first AddWatcher and owned here (freed by the destructor when
    // watched_): most components are never watched, and a teardown that reads only
    // watched_ stays in the first 64 bytes of each component.
    WatcherList* watchers_ = nullptr;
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
