#include "rx/LifetimeTrigger.h"

#include <algorithm>
#include <coroutine>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/scene/SceneObject.h"
#include "rx/FrameScheduler.h"

namespace rx {
namespace {

// A wait that nothing ever ends: the routine below only ends when the engine stops it,
// which it does when its component is disabled (or by StopAllRoutines).
struct Forever {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// Runs when the routine's frame is destroyed. Only flags: this is inside the engine's
// routine bookkeeping.
struct WatchEnd {
    engine::Handle trigger;
    engine::Handle target;
    ~WatchEnd() {
        if (auto* t = static_cast<LifetimeTrigger*>(engine::Object::Resolve(trigger))) t->WatchEnded(target);
    }
};

engine::Routine WatchRoutine(engine::Handle trigger, engine::Handle target) {
    WatchEnd end{trigger, target};
    co_await Forever{};
}

engine::Component* ResolveComponent(engine::Handle h) {
    return static_cast<engine::Component*>(engine::Object::Resolve(h));
}

}  // namespace

LifetimeTrigger::~LifetimeTrigger() {
    // Freed with its object, maybe without OnDestroy (an object that never woke):
    // whatever is still bound ends silently, as its callbacks could reach freed things.
    std::vector<Binding> left;
    left.swap(bindings_);
    for (Binding& b : left) b.state->Dispose();
}

void LifetimeTrigger::Bind(engine::Component& target, LifetimeEvent event,
                           std::shared_ptr<detail::DisposeState> state) {
    if (!state || state->disposed()) return;
    engine::SceneObject& object = target.gameObject();
    LifetimeTrigger* trigger = object.GetComponent<LifetimeTrigger>();
    if (!trigger) trigger = &object.AddComponent<LifetimeTrigger>();
    trigger->Add(target.handle(), event, std::move(state));
}

void LifetimeTrigger::Add(engine::Handle target, LifetimeEvent event, std::shared_ptr<detail::DisposeState> state) {
    if (bindings_.size() >= pruneAt_) Prune();
    bindings_.push_back(Binding{target, event, false, std::move(state)});
    if (event != LifetimeEvent::Disable) return;
    auto it = std::find_if(watches_.begin(), watches_.end(), [&](const Watch& w) { return w.target == target; });
    if (it == watches_.end()) {
        watches_.push_back(Watch{target, false});
    } else if (it->armed) {
        return;
    }
    if (!ArmWatches()) RequestService();
}

template <class Pick>
void LifetimeTrigger::End(Pick pick) {
    std::vector<Binding> ending;
    std::size_t out = 0;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (pick(bindings_[i])) {
            ending.push_back(std::move(bindings_[i]));
        } else {
            if (out != i) bindings_[out] = std::move(bindings_[i]);
            ++out;
        }
    }
    bindings_.resize(out);
    for (Binding& b : ending) b.state->LifetimeEnded();
}

void LifetimeTrigger::OnDisable() {
    End([](const Binding& b) { return b.event == LifetimeEvent::Disable; });
}

void LifetimeTrigger::OnDestroy() {
    End([](const Binding& b) { return b.event == LifetimeEvent::Disable; });
    End([](const Binding&) { return true; });
}

void LifetimeTrigger::WatchEnded(engine::Handle target) {
    auto it = std::find_if(watches_.begin(), watches_.end(), [&](const Watch& w) { return w.target == target; });
    if (it == watches_.end()) return;
    it->armed = false;
    engine::Component* c = ResolveComponent(target);
    if (c && c->isActiveAndEnabled()) {
        RequestService();  // stopped by hand (StopAllRoutines): arm it again
        return;
    }
    bool any = false;
    for (Binding& b : bindings_) {
        if (b.target == target && b.event == LifetimeEvent::Disable && !b.ending) {
            b.ending = true;
            b.state->LifetimeEnding();
            any = true;
        }
    }
    if (any) RequestService();
}

void LifetimeTrigger::Service() {
    serviceRequested_ = false;
    End([](const Binding& b) { return b.ending; });
    // A component destroyed on its own while disabled: nothing else will end these.
    std::vector<Binding> orphans;
    std::erase_if(bindings_, [&](Binding& b) {
        if (ResolveComponent(b.target)) return false;
        orphans.push_back(std::move(b));
        return true;
    });
    for (Binding& b : orphans) b.state->Dispose();
    if (!ArmWatches()) RequestService();
}

bool LifetimeTrigger::ArmWatches() {
    // A watch is needed while its target has Disable bindings.
    std::erase_if(watches_, [&](const Watch& w) {
        return !w.armed && std::none_of(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
            return b.target == w.target && b.event == LifetimeEvent::Disable;
        });
    });
    bool all = true;
    for (Watch& w : watches_) {
        if (w.armed) continue;
        engine::Component* c = ResolveComponent(w.target);
        if (!c) continue;  // freed: its bindings go in Service
        if (!c->isActiveAndEnabled()) {
            all = false;  // armed once it is enabled
            continue;
        }
        const engine::Handle target = w.target;
        w.armed = true;
        // Starting the routine runs it up to its wait and may not touch watches_.
        if (!c->StartRoutine(WatchRoutine(handle(), target))) {
            for (Watch& again : watches_)
                if (again.target == target) again.armed = false;
            all = false;
        }
    }
    return all;
}

void LifetimeTrigger::RequestService() {
    if (serviceRequested_) return;
    serviceRequested_ = true;
    gameObject().engine().Service<FrameScheduler>().RequestLifetimeService(handle());
}

void LifetimeTrigger::Prune() {
    std::erase_if(bindings_, [](const Binding& b) { return b.state->disposed(); });
    pruneAt_ = std::max<std::size_t>(16, bindings_.size() * 2);
}

}  // namespace rx
