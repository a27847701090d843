#pragma once
// Lifecycle: delivers Awake/OnEnable/Start/OnDisable/OnDestroy and keeps, for each of
// FixedUpdate, Update and LateUpdate, the list of enabled components that get it, in the
// order they were enabled. Every enabled component joins all three; the first call of a
// hook its class leaves empty takes it off that list for good. A component that leaves a
// list leaves a hole, cleaned once no pass and no frame holds the list, so a pass never
// skips or repeats a component because another one changed the list.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WalkList.h"

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;

class Lifecycle {
public:
    using FrameHook = Component::LifecycleState::FrameHook;
    // A component keeps its slot in each hook list, to leave it without a search.
    struct HookEntry {
        Component* component;
        FrameHook hook;
    };
    struct HookSlotMoved {
        void operator()(HookEntry& entry, std::size_t index) const;
    };
    using HookList = WalkList<HookEntry, HookSlotMoved>;
    // Holds the holes of the hook lists until it ends (a frame, a teardown): leaving
    // them then costs nothing, and they are cleaned once.
    class EnabledListsHold {
    public:
        explicit EnabledListsHold(Lifecycle& lifecycle);

    private:
        HookList::Hold fixed_, update_, late_;
    };

    explicit Lifecycle(Engine& engine);

    // Object activity changed (SetActive, re-parenting): recompute the cached
    // activeInHierarchy of the subtree and deliver the transitions.
    void RefreshActive(SceneObject& object);
    // Construction of a subtree finished: Awake and OnEnable, object by object in
    // hierarchy order, per component.
    void FinishConstruction(SceneObject& root);
    // A component joined an object outside construction.
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);

    // Deferred destruction.
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void DestroyPending();
    // Immediate teardown of whole scenes: all marked, then OnDisable for all, then
    // OnDestroy for all. Watchers hear right after each component's own callback.
    // Objects born or woken in these scenes meanwhile are torn down as well.
    void Teardown(const std::vector<Scene*>& scenes);
    // A component freed while the engine still lists it (a path the teardown missed):
    // it leaves the enabled list and its routines end, without callbacks.
    void Forget(Component& component);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // The component's class leaves this hook empty: it leaves the hook's list.
    void DropHook(Component& component, FrameHook hook);

    // Enabled components.
    std::size_t activeCount() const { return enabledCount_; }
    EnabledListsHold HoldEnabledList() { return EnabledListsHold(*this); }

private:
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void MarkSubtree(SceneObject& object);
    void DisableSubtree(SceneObject& object);
    void DestroySubtreeCallbacks(SceneObject& object);
    template <class EachRoot>
    void TearDownTrees(EachRoot eachRoot);
    void List(Component& c);
    void Unlist(Component& c);
    template <class Call>
    void RunHook(FrameHook hook, Call call);

    Engine& engine_;
    HookList hooks_[Component::LifecycleState::kFrameHooks];
    std::size_t enabledCount_ = 0;
    // Handles, not pointers: these outlive what they name when a scene is torn down.
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startScratch_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    // A teardown that keeps giving birth ran past its bound: nothing wakes until it ends.
    bool refuseWakes_ = false;
};

}  // namespace engine
