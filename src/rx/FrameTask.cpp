/*
 * Lets streams reach the current engine's frame clock, with or without scheduling a task. Both
 * functions leave the caller's clock untouched when no engine is running.
 */
#include "rx/FrameTask.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "rx/FrameScheduler.h"

namespace rx::detail {

bool ScheduleOnCurrent(FramePass pass, std::shared_ptr<FrameTask> task, FrameClock& clock) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::Log::Error("A delayed or per-frame stream was subscribed with no engine running.");
        return false;
    }
    FrameScheduler& scheduler = engine->Service<FrameScheduler>();
    clock = scheduler.Clock();
    scheduler.Schedule(pass, std::move(task));
    return true;
}

bool CurrentClock(FrameClock& clock) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return false;
    // Read straight from the engine, so asking for the time does not create a scheduler.
    clock = FrameClock{engine->time().frameCount, engine->time().time};
    return true;
}

}  // namespace rx::detail
