#include "engine/loop/Lifecycle.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

bool ParentActive(const SceneObject& object) {
    const Transform* parent = object.transform().parent();
    return parent == nullptr || parent->gameObject().activeInHierarchy();
}

// Index 0 of every object is its Transform, which has no behaviour.
constexpr std::size_t kFirstBehaviour = 1;

template <class F>
void ForSubtree(SceneObject& object, F&& f) {
    f(object);
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) ForSubtree(children[i]->gameObject(), f);
}

// The same, without the children a callback adds during the walk: a teardown pass leaves
// those to its next round, so a child made in every OnDestroy cannot keep one pass going.
template <class F>
void ForSubtreeAsItWas(SceneObject& object, F&& f) {
    f(object);
    const auto& children = object.transform().children();
    const std::size_t n = children.size();
    for (std::size_t i = 0; i < n && i < children.size(); ++i) ForSubtreeAsItWas(children[i]->gameObject(), f);
}

// Something in the tree the teardown has not closed yet (its transform included).
bool AnyLeft(SceneObject& root) {
    bool left = false;
    ForSubtree(root, [&left](SceneObject& o) {
        for (const auto& c : o.components()) left = left || !c->lifecycle().destroyed;
    });
    return left;
}

// Rounds of one teardown before births stop waking; real scenes settle in two.
constexpr int kTeardownRounds = 16;

}  // namespace

Lifecycle::Lifecycle(Engine& engine) : engine_(engine) {}

void Lifecycle::HookSlotMoved::operator()(HookEntry& entry, std::size_t index) const {
    entry.component->lifecycle().hookSlot[entry.hook] = static_cast<int>(index);
}

Lifecycle::EnabledListsHold::EnabledListsHold(Lifecycle& lifecycle)
    : fixed_(lifecycle.hooks_[FrameHook::kFixedUpdate]),
      update_(lifecycle.hooks_[FrameHook::kUpdate]),
      late_(lifecycle.hooks_[FrameHook::kLateUpdate]) {}

void Lifecycle::RefreshActive(SceneObject& object) {
    bool now = ParentActive(object) && object.activeSelf();
    if (object.constructing()) {
        ForSubtree(object, [](SceneObject& o) {
            o.SetActiveInHierarchyFlag(ParentActive(o) && o.activeSelf());
        });
        return;
    }
    if (now == object.activeInHierarchy()) return;
    object.SetActiveInHierarchyFlag(now);
    if (now) {
        Activate(object);
    } else {
        Deactivate(object);
    }
    // Children follow with the parent's new state; each one may itself stay inactive.
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) RefreshActive(children[i]->gameObject());
}

void Lifecycle::FinishConstruction(SceneObject& root) {
    // Flags first, so that callbacks of early objects see the final state of later ones.
    ForSubtree(root, [](SceneObject& o) {
        o.SetConstructing(false);
        o.SetActiveInHierarchyFlag(ParentActive(o) && o.activeSelf());
    });
    ForSubtree(root, [this](SceneObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending()) Activate(o);
    });
}

void Lifecycle::ComponentAdded(Component& c) {
    SceneObject& object = c.gameObject();
    if (object.constructing() || !object.activeInHierarchy() || refuseWakes_) return;
    if (!c.state_.awoken) {
        c.state_.awoken = true;
        c.Awake();
    }
    if (object.activeInHierarchy() && c.enabled_ && !c.enableDelivered_ && !c.state_.destroyPending) DeliverEnable(c);
}

void Lifecycle::ComponentEnabledChanged(Component& c) {
    SceneObject& object = c.gameObject();
    if (object.constructing() || !object.activeInHierarchy() || !c.state_.awoken) return;
    if (c.enabled_ && !c.enableDelivered_ && !c.state_.destroyPending && !c.state_.destroyed && !refuseWakes_) {
        DeliverEnable(c);
    } else if (!c.enabled_ && c.enableDelivered_) {
        DeliverDisable(c);
    }
}

void Lifecycle::Activate(SceneObject& object) {
    if (refuseWakes_) return;
    // By index: a callback may add components to this object.
    for (std::size_t i = kFirstBehaviour; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.state_.destroyPending || c.state_.destroyed) continue;
        if (!c.state_.awoken) {
            c.state_.awoken = true;
            c.Awake();
        }
        if (!object.activeInHierarchy()) return;  // Awake switched the object off
        if (c.enabled_ && !c.enableDelivered_) DeliverEnable(c);
    }
}

void Lifecycle::Deactivate(SceneObject& object) {
    for (std::size_t i = kFirstBehaviour; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.enableDelivered_) DeliverDisable(c);
    }
}

void Lifecycle::DeliverEnable(Component& c) {
    c.enableDelivered_ = true;
    List(c);
    if (!c.state_.started) pendingStart_.push_back(Ref<Component>(&c));
    c.OnEnable();
}

void Lifecycle::DeliverDisable(Component& c) {
    c.enableDelivered_ = false;
    Unlist(c);
    engine_.routines().StopAll(c);
    c.OnDisable();
    c.NotifyWatchersDisable();
}

// Once per OnEnable delivered; Unlist once per OnDisable delivered (or Forget).
void Lifecycle::List(Component& c) {
    ++enabledCount_;
    for (uint8_t h = 0; h < Component::LifecycleState::kFrameHooks; ++h) {
        const auto bit = static_cast<uint8_t>(1u << h);
        if (c.state_.hooksUnheard & bit) continue;
        c.state_.hookSlot[h] = static_cast<int>(hooks_[h].Add(HookEntry{&c, static_cast<FrameHook>(h)}));
        c.state_.hooksListed = static_cast<uint8_t>(c.state_.hooksListed | bit);
    }
}

void Lifecycle::Unlist(Component& c) {
    --enabledCount_;
    for (uint8_t h = 0; c.state_.hooksListed != 0; ++h) DropHook(c, static_cast<FrameHook>(h));
}

void Lifecycle::DropHook(Component& c, FrameHook hook) {
    const auto bit = static_cast<uint8_t>(1u << hook);
    if (!(c.state_.hooksListed & bit)) return;
    c.state_.hooksListed = static_cast<uint8_t>(c.state_.hooksListed & ~bit);
    hooks_[hook].Remove(static_cast<std::size_t>(c.state_.hookSlot[hook]));
}

void Lifecycle::RequestDestroy(SceneObject& object) {
    if (object.destroyPending()) return;
    object.MarkDestroyPending();
    destroyObjects_.push_back(Ref<SceneObject>(&object));
}

void Lifecycle::RequestDestroy(Component& c) {
    if (&c == &c.gameObject().transform()) {
        RequestDestroy(c.gameObject());  // an object without its transform cannot exist
        return;
    }
    if (c.state_.destroyPending) return;
    c.state_.destroyPending = true;
    destroyComponents_.push_back(Ref<Component>(&c));
}

void Lifecycle::MarkSubtree(SceneObject& object) {
    ForSubtree(object, [](SceneObject& o) { o.MarkDestroyPending(); });
}

void Lifecycle::DisableSubtree(SceneObject& object) {
    // Marks again: a callback of the batch may have added a child.
    ForSubtreeAsItWas(object, [this](SceneObject& o) {
        o.MarkDestroyPending();
        Deactivate(o);
    });
}

void Lifecycle::DestroySubtreeCallbacks(SceneObject& object) {
    ForSubtreeAsItWas(object, [this](SceneObject& o) {
        for (std::size_t i = kFirstBehaviour; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (c.state_.destroyed) continue;
            // woken after the disable pass went by
            if (c.enableDelivered_) DeliverDisable(c);
            c.state_.destroyed = true;
            SceneObject::NoteStructureChanged();
            if (c.state_.awoken) c.OnDestroy();
            c.NotifyWatchersDestroy();
        }
        // The transform last: the components' OnDestroy may still use it. Its flag only
        // closes it to new watchers; lookups keep finding it until it is freed.
        Transform& t = o.transform();
        t.state_.destroyed = true;
        t.NotifyWatchersDestroy();
    });
}

// Rounds until calm. A round marks every tree, disables, then destroys; an object born
// or woken meanwhile (made in an OnDisable, a child added under an object already
// visited, an inactive object switched on) is closed by the same pass when it comes
// later in it, or by the next round, so every Awake gets its OnDestroy and every
// OnEnable its OnDisable before anything is freed. A round during which nothing arrived
// in any tree nor moved closed everything: the trees are not walked again to see.
template <class EachRoot>
void Lifecycle::TearDownTrees(EachRoot eachRoot) {
    const bool outer = !refuseWakes_;
    for (int round = 0;; ++round) {
        if (round > 0) {
            bool left = false;
            eachRoot([&left](SceneObject& root) { left = left || AnyLeft(root); });
            if (!left) break;
        }
        if (round == kTeardownRounds && !refuseWakes_) {
            Log::Error("Objects keep being made while their scene or parent is destroyed; they no longer wake.");
            refuseWakes_ = true;
        }
        const std::uint64_t arrivals = SceneObject::arrivalVersion();
        eachRoot([this](SceneObject& root) { MarkSubtree(root); });
        eachRoot([this](SceneObject& root) { DisableSubtree(root); });
        eachRoot([this](SceneObject& root) { DestroySubtreeCallbacks(root); });
        if (SceneObject::arrivalVersion() == arrivals) break;
    }
    if (outer) refuseWakes_ = false;
}

void Lifecycle::DestroyPending() {
    const EnabledListsHold hold(*this);
    // OnDestroy may ask for more destructions; they happen in this same pass.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        // The roots were marked when asked for; their subtrees are marked before any
        // OnDisable of the batch, so each callback sees everything that is going.
        for (const Ref<SceneObject>& ref : objects)
            if (SceneObject* object = ref.Get()) MarkSubtree(*object);

        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->gameObject().destroyPending()) continue;  // goes with its object
            if (c->enableDelivered_) DeliverDisable(*c);
            c->state_.destroyed = true;
            SceneObject::NoteStructureChanged();
            if (c->state_.awoken) c->OnDestroy();
            c->NotifyWatchersDestroy();
            c->gameObject().ReleaseComponent(*c);  // frees it
        }

        TearDownTrees([&objects](auto&& visit) {
            for (const Ref<SceneObject>& ref : objects)
                if (SceneObject* object = ref.Get()) visit(*object);
        });

        for (const Ref<SceneObject>& ref : objects) {
            SceneObject* object = ref.Get();
            if (!object) continue;  // freed with a destroyed parent
            Scene& scene = object->scene();
            // Unlink the root of the subtree, then free every object in it.
            if (object->transform().parent()) object->transform().SetParent(nullptr, false);
            scene.RemoveRoot(*object);
            std::vector<SceneObject*> doomed;
            ForSubtree(*object, [&](SceneObject& o) { doomed.push_back(&o); });
            for (SceneObject* o : doomed) o->transform().DetachForDestroy();
            for (SceneObject* o : doomed) scene.ReleaseObject(*o);  // frees it
        }
    }
}

void Lifecycle::Teardown(const std::vector<Scene*>& scenes) {
    // Everything is marked before the first OnDisable, so a callback can tell that its
    // partner goes too; every OnDisable runs before any OnDestroy, so subscribers let go
    // while the things they subscribed to still exist. Roots are read by index: a
    // callback may add or move one (the next round finds it).
    const EnabledListsHold hold(*this);
    TearDownTrees([&scenes](auto&& visit) {
        for (Scene* scene : scenes) {
            const auto& roots = scene->rootObjects();
            const std::size_t n = roots.size();
            for (std::size_t i = 0; i < n && i < roots.size(); ++i) visit(*roots[i]);
        }
    });
}

void Lifecycle::Forget(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    Unlist(c);
    engine_.routines().StopAll(c);
}

void Lifecycle::RunStarts() {
    while (!pendingStart_.empty()) {
        startScratch_.swap(pendingStart_);
        pendingStart_.clear();
        for (const Ref<Component>& ref : startScratch_) {
            Component* c = ref.Get();
            if (!c || !c->enableDelivered_ || c->state_.started) continue;
            c->state_.started = true;
            c->Start();
        }
        startScratch_.clear();
    }
}

template <class Call>
void Lifecycle::RunHook(FrameHook hook, Call call) {
    hooks_[hook].Walk([&call](HookEntry entry) {
        if (entry.component->state_.started) call(*entry.component);
    });
}

void Lifecycle::RunFixedUpdate() {
    RunHook(FrameHook::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    RunHook(FrameHook::kUpdate, [](Component& c) { c.Update(); });
}

void Lifecycle::RunLateUpdate() {
    RunHook(FrameHook::kLateUpdate, [](Component& c) { c.LateUpdate(); });
}

}  // namespace engine
