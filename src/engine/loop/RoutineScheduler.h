#pragma once
// RoutineScheduler: keeps the suspended routines of every component and resumes each
// when its wait is over: timed and next-frame waits after Update, end-of-frame waits
// after LateUpdate, fixed-step waits after each fixed step.
#include <cstddef>
#include <cstdint>

#include "engine/loop/Routine.h"
#include "engine/scene/WalkList.h"

namespace engine {

class Component;
class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    std::size_t count() const { return entries_.count(); }

    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    void ResumeAfterFixedStep();

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        Routine::Handle handle;
        long frameStarted;
        bool running = false;        // being resumed right now
        bool stopRequested = false;  // stopped while running; destroyed once it suspends
    };
    // Resumes the entry at `index` once; ends it when it finished or was stopped meanwhile.
    void Step(std::size_t index);
    void Kill(std::size_t index);
    void Resume(bool (*due)(const Routine::promise_type&, const Engine&, long frame, long started));

    Engine& engine_;
    // Ended routines leave holes, cleaned once no resumption is running.
    WalkList<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
