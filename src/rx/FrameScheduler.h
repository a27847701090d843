#pragma once
// FrameScheduler: the per-engine clock of the streams (engine.Service<rx::FrameScheduler>(),
// made on first use by any timer or per-frame stream). It hooks three passes into the
// frame: Fixed (after each fixed step's FixedUpdate), Update (after Update: timers,
// per-frame streams, delays, value watches) and EndOfFrame (after LateUpdate).
//
// Rules the game relies on:
//  - A timer never fires in the frame it was started in, not even with a zero delay. It
//    fires in the first later frame whose scaled game time has reached its due time
//    (engine::TimeReached, the rule routine waits use too). A repeating timer's ticks
//    are due at start + due + k * period (no drift); a frame that reaches several ticks
//    delivers them all. Frame timers count frames.
//  - A per-frame stream first ticks in the next run of its pass: subscribed in Update,
//    EveryUpdate ticks in this frame's Update pass; subscribed inside that pass, next frame.
//  - Tasks live in one WalkList per pass; a disposed task is only flagged and leaves the
//    list at the end of the pass, so a steady frame allocates nothing and a task added
//    during a pass waits for the next one.
//
// Values: timers and per-frame streams send 0, 1, 2 ... (ticks since subscription).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/WalkList.h"
#include "rx/FrameTask.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace engine {
class Engine;
}

namespace rx {

class FrameScheduler {
public:
    explicit FrameScheduler(engine::Engine& engine);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    engine::Engine& engine() const { return engine_; }
    FrameClock Clock() const;

    // Runs `task` once per `pass` until it is disposed.
    void Schedule(FramePass pass, std::shared_ptr<FrameTask> task);
    // Room in every pass for `more` tasks besides the present ones.
    void Reserve(std::size_t more);
    // Tasks of a pass not disposed yet.
    std::size_t TaskCount(FramePass pass) const;

private:
    void RunPass(FramePass pass);

    static constexpr int kPasses = static_cast<int>(FramePass::Count);

    engine::Engine& engine_;
    engine::WalkList<std::shared_ptr<FrameTask>> tasks_[kPasses];
    int hooks_[kPasses] = {};
};

// Sources on the current engine's scheduler, resolved when subscribed (a subscription
// without a running engine is refused: empty handle, error logged).

// One value (0) `dueSeconds` of scaled time later, then completion.
Observable<long> Timer(float dueSeconds);
// A first value `dueSeconds` later, then one every `periodSeconds`; a period <= 0 ticks
// once per frame.
Observable<long> Timer(float dueSeconds, float periodSeconds);
// Timer(periodSeconds, periodSeconds).
Observable<long> Interval(float periodSeconds);
// One value `dueFrames` frames later (at least one), in the Update pass, then completion.
Observable<long> TimerFrame(int dueFrames);
// A first value `dueFrames` later, then one every `periodFrames` (at least one).
Observable<long> TimerFrame(int dueFrames, int periodFrames);
// Every frame's Update pass, every fixed step, every frame's end.
Observable<long> EveryUpdate();
Observable<long> EveryFixedUpdate();
Observable<long> EveryEndOfFrame();
// One value in the next frame's Update pass, then completion.
Observable<Unit> NextFrame();

}  // namespace rx
