#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

ComponentWatcher::~ComponentWatcher() {
    if (watched_) watched_->RemoveWatcher(*this);
}

Component::~Component() {
    // Still listed by the engine (nothing should get here so): never reached again.
    if (owner_) owner_->engine().lifecycle().Forget(*this);
    // Freed without the engine's destruction: the watchers must still let go.
    if (!watchers_.empty()) NotifyWatchersDestroy();
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->engine().lifecycle().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->engine().routines().Stop(handle); }

void Component::StopAllRoutines() { owner_->engine().routines().StopAll(*this); }

bool Component::AddWatcher(ComponentWatcher& watcher) {
    if (state_.destroyed) return false;
    if (watcher.watched_ == this) return true;
    if (watcher.watched_) watcher.watched_->RemoveWatcher(watcher);
    watchers_.push_back(&watcher);
    watcher.watched_ = this;
    return true;
}

void Component::RemoveWatcher(ComponentWatcher& watcher) {
    if (watcher.watched_ != this) return;
    watcher.watched_ = nullptr;
    auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (it == watchers_.end()) return;
    if (watcherDeliveries_ > 0) {
        *it = nullptr;  // a delivery is walking the list by index
    } else {
        watchers_.erase(it);
    }
}

void Component::NotifyWatchersDisable() { DeliverToWatchers(false); }

void Component::NotifyWatchersDestroy() { DeliverToWatchers(true); }

void Component::DeliverToWatchers(bool destroy) {
    if (watchers_.empty()) return;
    const Handle self = handle();
    ++watcherDeliveries_;
    // A disable goes to those present at its start. A destruction goes to everyone until
    // the list is empty, each detached before its call, so none is left pointing here.
    const std::size_t count = watchers_.size();
    for (std::size_t i = 0; i < (destroy ? watchers_.size() : count); ++i) {
        ComponentWatcher* w = watchers_[i];
        if (!w) continue;
        if (destroy) {
            watchers_[i] = nullptr;
            w->watched_ = nullptr;
            w->OnWatchedDestroy(*this);
        } else {
            w->OnWatchedDisable(*this);
        }
        // freed: a callback unloaded the scene, and the destructor told the rest
        if (!Object::Resolve(self)) return;
    }
    if (--watcherDeliveries_ == 0) std::erase(watchers_, nullptr);
}

}  // namespace engine
