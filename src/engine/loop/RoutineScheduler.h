#pragma once
// RoutineScheduler: keeps the suspended routines of every component and resumes each
// when its wait is over: timed and next-frame waits after Update, end-of-frame waits
// after LateUpdate, fixed-step waits after each fixed step.
#include <cstdint>
#include <vector>

#include "engine/loop/Routine.h"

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
    std::size_t count() const { return entries_.size(); }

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
    void Step(Entry& entry);
    void Kill(Entry& entry);
    void Resume(bool (*due)(const Routine::promise_type&, const Engine&, long frame, long started));
    void Sweep();

    Engine& engine_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // re-entrancy of Resume; finished entries are swept at depth 0
};

}  // namespace engine
