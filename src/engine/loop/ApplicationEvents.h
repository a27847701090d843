#pragma once
// ApplicationEvents: the listeners of the application's pause, resume and quit, called
// in the order they were added. Repeated reports collapse: a pause while paused, a resume
// while running and any report after the quit call nobody.
#include "engine/loop/ApplicationListener.h"
#include "engine/scene/WalkList.h"

namespace engine {

class ApplicationEvents {
public:
    // A listener added or removed during a call is taken into account from the next one
    // on; a removed listener is never called again, not even later in the same call.
    void AddListener(ApplicationListener& listener);
    void RemoveListener(ApplicationListener& listener);

    void Pause();
    void Resume();
    void Quit();

    bool paused() const { return paused_; }
    bool quitting() const { return quitting_; }

private:
    void Dispatch(void (ApplicationListener::*call)());

    WalkList<ApplicationListener*> listeners_;
    bool paused_ = false;
    bool quitting_ = false;
};

}  // namespace engine
