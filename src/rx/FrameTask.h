#pragma once
// FrameTask: work the frame scheduler runs in one pass of every frame (a timer, a
// per-frame stream, a delay queue, a value watch) until it is disposed. Disposing only
// flags it; the scheduler drops it at the end of its pass.
#include <memory>

#include "rx/Disposable.h"

namespace rx {

// The scheduler's passes, in frame order: after each fixed step's FixedUpdate, after
// Update, after LateUpdate.
enum class FramePass : int { Fixed, Update, EndOfFrame, Count };

// What a task sees: the engine's frame number and scaled game time in seconds.
struct FrameClock {
    long frame = 0;
    double time = 0.0;
};

class FrameTask : public detail::DisposeState {
public:
    virtual void Run(const FrameClock& clock) = 0;
};

namespace detail {

// Adds a task to the current engine's scheduler (made on first use) and gives the clock
// of the current frame. False, after logging why, when no engine is running.
bool ScheduleOnCurrent(FramePass pass, std::shared_ptr<FrameTask> task, FrameClock& clock);
// The current engine's clock; false without an engine.
bool CurrentClock(FrameClock& clock);

}  // namespace detail

}  // namespace rx
