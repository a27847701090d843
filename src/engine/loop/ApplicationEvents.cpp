/*
 * Turns pause, resume and quit reports into listener calls: two flags decide whether a report
 * counts, then Dispatch walks the list.
 */
#include "engine/loop/ApplicationEvents.h"

namespace engine {

void ApplicationEvents::AddListener(ApplicationListener& listener) { listeners_.Add(&listener); }

void ApplicationEvents::RemoveListener(ApplicationListener& listener) {
    listeners_.RemoveIf([&](ApplicationListener* entry) { return entry == &listener; });
}

void ApplicationEvents::Pause() {
    if (paused_ || quitting_) return;
    // Set before the walk, so a listener that calls Pause again starts no second round.
    paused_ = true;
    Dispatch(&ApplicationListener::OnApplicationPause);
}

void ApplicationEvents::Resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    Dispatch(&ApplicationListener::OnApplicationResume);
}

void ApplicationEvents::Quit() {
    // Does not test paused_: quitting from the background still reaches the listeners.
    if (quitting_) return;
    quitting_ = true;
    Dispatch(&ApplicationListener::OnApplicationQuit);
}

void ApplicationEvents::Dispatch(void (ApplicationListener::*call)()) {
    listeners_.Walk([call](ApplicationListener* listener) { (listener->*call)(); });
}

}  // namespace engine
