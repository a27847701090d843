#include "engine/scene/Component.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

ComponentWatcher::~ComponentWatcher() {
    if (watched_) watched_->RemoveWatcher(*this);
}

Component::~Component() {
    // Freed while the engine still lists it (no path should leave one so): it leaves
    // the enabled list and its routines first, so nothing reaches it again.
    if (owner_) owner_->engine().lifecycle().Forget(*this);
    if (!watched_) return;
    // Freed without the engine's destruction: the watchers must still let go.
    if (!watchers_->empty()) NotifyWatchersDestroy();
    delete watchers_;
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

void Component::Unheard(LifecycleState::FrameHook hook) {
    state_.hooksUnheard = static_cast<uint8_t>(state_.hooksUnheard | (1u << hook));
    if (owner_) owner_->engine().lifecycle().DropHook(*this, hook);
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
    if (!watched_) {
        watchers_ = new WatcherList();
        watched_ = true;
    }
    watchers_->Add(&watcher);
    watcher.watched_ = this;
    return true;
}

void Component::ReserveWatchers(std::size_t more) {
    if (!watched_) {
        watchers_ = new WatcherList();
        watched_ = true;
    }
    watchers_->Reserve(watchers_->count() + more);
}

void Component::RemoveWatcher(ComponentWatcher& watcher) {
    if (watcher.watched_ != this) return;
    watcher.watched_ = nullptr;
    watchers_->Remove(watchers_->Find([&watcher](const ComponentWatcher* w) { return w == &watcher; }));
}

void Component::NotifyWatchersDisable() {
    // A callback that frees this component ends the walk (the destructor told the rest).
    if (watched_) watchers_->Walk([this](ComponentWatcher* w) { w->OnWatchedDisable(*this); });
}

void Component::NotifyWatchersDestroy() {
    // To everyone until the list is empty (one added meanwhile too), each detached
    // before its call, so none is left pointing here.
    if (!watched_) return;
    const Handle self = handle();
    while (!watchers_->empty()) {
        watchers_->Walk([this](ComponentWatcher* w, std::size_t index) {
            watchers_->Remove(index);
            w->watched_ = nullptr;
            w->OnWatchedDestroy(*this);
        });
        if (!Object::Resolve(self)) return;
    }
}

}  // namespace engine
