/*
 * Passes pause, resume and quit on to the registered listeners in the order they were added,
 * dropping repeats and everything after the first quit. Listeners are held as plain pointers, so
 * one must be removed before it is destroyed.
 */
#include "engine/platform/ApplicationEvents.h"

#include <algorithm>

namespace engine {

void ApplicationEvents::AddListener(ApplicationListener& listener) { listeners_.push_back(&listener); }

void ApplicationEvents::RemoveListener(ApplicationListener& listener) {
    // Nulled first, not erased, because a listener may remove itself or another during a dispatch,
    // and erasing would shift the indices Dispatch is walking.
    for (ApplicationListener*& entry : listeners_)
        if (entry == &listener) entry = nullptr;
    if (dispatching_ == 0) std::erase(listeners_, nullptr);
}

void ApplicationEvents::Pause() {
    if (paused_ || quitting_) return;
    paused_ = true;
    Dispatch(&ApplicationListener::OnApplicationPause);
}

void ApplicationEvents::Resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    Dispatch(&ApplicationListener::OnApplicationResume);
}

void ApplicationEvents::Quit() {
    if (quitting_) return;
    quitting_ = true;
    Dispatch(&ApplicationListener::OnApplicationQuit);
}

void ApplicationEvents::Dispatch(void (ApplicationListener::*call)()) {
    ++dispatching_;
    // Only the listeners there when the call began; one added meanwhile waits for the next.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (ApplicationListener* listener = listeners_[i]) (listener->*call)();
    // Dispatches can nest, so only the outermost one, back at 0, drops the nulled entries.
    if (--dispatching_ == 0) std::erase(listeners_, nullptr);
}

}  // namespace engine
