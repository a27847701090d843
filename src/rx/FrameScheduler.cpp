/*
 * Turns engine frame phases into streams of counted ticks. Subscribing to one of the streams built
 * here looks up the running engine's scheduler, makes a task around the observer and puts it in
 * the list of its pass. The engine's phase hooks then walk that list with one clock reading, and
 * each live task decides whether to push a value. A task leaves by being disposed, by itself or
 * from downstream, and is removed only after the walk.
 */
#include "rx/FrameScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "rx/Storage.h"

namespace rx {
namespace {

using engine::TimeReached;

// Timer(due[, period]) in scaled game time.
class TimeTimer final : public FrameTask {
public:
    TimeTimer(Observer<long> out, const FrameClock& start, double due, double period, bool periodic)
        : out_(std::move(out)), startFrame_(start.frame), due_(start.time + due), period_(period), periodic_(periodic) {}

    // Catches up when a frame spans several ticks. Started at time 10 with due 1 and period 0.5, a
    // frame at 12.2 delivers the ticks due at 11, 11.5 and 12, and leaves due_ at 12.5.
    void Run(const FrameClock& clock) override {
        // The frame test matters for a zero delay: its due time is already reached when it starts,
        // so the time test alone would let it fire in the same frame.
        if (clock.frame <= startFrame_ || !TimeReached(clock.time, due_)) return;
        do {
            out_.onNext(count_++);
            // The callback may have disposed this timer, which must stop both the catch-up loop
            // and the completion.
            if (disposed()) return;
            if (!periodic_) {
                // Disposed before completing, so a downstream stage that disposes its upstream in
                // response finds nothing left to do.
                Dispose();
                out_.onCompleted();
                return;
            }
            // Adding such a period would never move due_ past the clock, and the loop would not
            // end.
            if (period_ <= 0.0) return;  // once per frame
            due_ += period_;
        } while (TimeReached(clock.time, due_));
    }

private:
    Observer<long> out_;
    long startFrame_;
    double due_;
    double period_;
    bool periodic_;
    long count_ = 0;
};

// TimerFrame(due[, period]) in frames.
class FrameTimer final : public FrameTask {
public:
    FrameTimer(Observer<long> out, const FrameClock& start, int due, int period)
        : out_(std::move(out)), dueFrame_(start.frame + std::max(due, 1)), period_(period) {}

    // Sends at most one value per pass. With due 2 and period 3, started in frame 100, it fires in
    // frames 102, 105 and 108.
    void Run(const FrameClock& clock) override {
        if (clock.frame < dueFrame_) return;
        out_.onNext(count_++);
        if (disposed()) return;
        if (period_ <= 0) {
            Dispose();
            out_.onCompleted();
            return;
        }
        dueFrame_ = clock.frame + period_;
    }

private:
    Observer<long> out_;
    long dueFrame_;
    int period_;  // 0: one-shot
    long count_ = 0;
};

// EveryUpdate / EveryFixedUpdate / EveryEndOfFrame.
class EveryPass final : public FrameTask {
public:
    explicit EveryPass(Observer<long> out) : out_(std::move(out)) {}
    // Needs no disposed check, since RunPass tests the flag just before the call.
    void Run(const FrameClock&) override { out_.onNext(count_++); }

private:
    Observer<long> out_;
    long count_ = 0;
};

template <class Make>
Observable<long> Source(FramePass pass, Make make) {
    // The clock is read and the task made per subscription, so two subscribers to one stream have
    // separate start times and counts.
    return Observable<long>([pass, make](Observer<long> out) -> Disposable {
        engine::Engine* engine = engine::Engine::TryCurrent();
        if (!engine) {
            engine::Log::Error("A timer or frame stream was subscribed with no engine running.");
            return {};
        }
        FrameScheduler& scheduler = engine->Service<FrameScheduler>();
        std::shared_ptr<FrameTask> task = make(std::move(out), scheduler.Clock());
        // The list must share ownership: Attach keeps the upstream only weakly, so this reference
        // keeps the task alive once the returned handle is gone.
        scheduler.Schedule(pass, task);
        return detail::DisposableAccess::Make(std::move(task));
    });
}

}  // namespace

FrameScheduler::FrameScheduler(engine::Engine& engine) : engine_(engine) {
    hooks_[static_cast<int>(FramePass::Fixed)] =
        engine.AddPhaseHook(engine::FramePhase::FixedStreams, [this] { RunPass(FramePass::Fixed); });
    hooks_[static_cast<int>(FramePass::Update)] =
        engine.AddPhaseHook(engine::FramePhase::AfterUpdate, [this] { RunPass(FramePass::Update); });
    hooks_[static_cast<int>(FramePass::EndOfFrame)] =
        engine.AddPhaseHook(engine::FramePhase::EndOfFrame, [this] { RunPass(FramePass::EndOfFrame); });
}

// The hooks capture this, so they must not outlive the scheduler.
FrameScheduler::~FrameScheduler() {
    for (int id : hooks_) engine_.RemovePhaseHook(id);
}

FrameClock FrameScheduler::Clock() const {
    return FrameClock{engine_.time().frameCount, engine_.time().time};
}

void FrameScheduler::Schedule(FramePass pass, std::shared_ptr<FrameTask> task) {
    if (task && !task->disposed()) tasks_[static_cast<int>(pass)].Add(std::move(task));
}

void FrameScheduler::Reserve(std::size_t more) {
    for (auto& list : tasks_) list.Reserve(list.count() + more);
}

std::size_t FrameScheduler::TaskCount(FramePass pass) const {
    return tasks_[static_cast<int>(pass)].CountIf([](const auto& t) { return !t->disposed(); });
}

void FrameScheduler::RunPass(FramePass pass) {
    auto& list = tasks_[static_cast<int>(pass)];
    if (list.empty()) return;
    const FrameClock clock = Clock();
    list.Walk([&clock](const std::shared_ptr<FrameTask>& t) {
        // Tested at each task's turn, because one run earlier in the same walk may have disposed
        // it.
        FrameTask* task = t.get();
        if (!task->disposed()) task->Run(clock);
    });
    // Freeing the dead runs destructors of callback captures, which may schedule again.
    list.RemoveIf([](const std::shared_ptr<FrameTask>& t) { return t->disposed(); });
}

Observable<long> Timer(float dueSeconds) {
    const double due = std::max(0.f, dueSeconds);
    return Source(FramePass::Update, [due](Observer<long> out, const FrameClock& now) {
        return detail::MakeShared<TimeTimer>(std::move(out), now, due, 0.0, false);
    });
}

Observable<long> Timer(float dueSeconds, float periodSeconds) {
    const double due = std::max(0.f, dueSeconds);
    const double period = periodSeconds;
    return Source(FramePass::Update, [due, period](Observer<long> out, const FrameClock& now) {
        return detail::MakeShared<TimeTimer>(std::move(out), now, due, period, true);
    });
}

Observable<long> Interval(float periodSeconds) { return Timer(periodSeconds, periodSeconds); }

Observable<long> TimerFrame(int dueFrames) {
    return Source(FramePass::Update, [dueFrames](Observer<long> out, const FrameClock& now) {
        return detail::MakeShared<FrameTimer>(std::move(out), now, dueFrames, 0);
    });
}

Observable<long> TimerFrame(int dueFrames, int periodFrames) {
    // FrameTimer reads a period of 0 as one-shot, so without the clamp a repeating timer given 0
    // would complete after its first value.
    const int period = std::max(periodFrames, 1);
    return Source(FramePass::Update, [dueFrames, period](Observer<long> out, const FrameClock& now) {
        return detail::MakeShared<FrameTimer>(std::move(out), now, dueFrames, period);
    });
}

Observable<long> EveryUpdate() {
    return Source(FramePass::Update, [](Observer<long> out, const FrameClock&) { return detail::MakeShared<EveryPass>(std::move(out)); });
}

Observable<long> EveryFixedUpdate() {
    return Source(FramePass::Fixed, [](Observer<long> out, const FrameClock&) { return detail::MakeShared<EveryPass>(std::move(out)); });
}

Observable<long> EveryEndOfFrame() {
    return Source(FramePass::EndOfFrame,
                  [](Observer<long> out, const FrameClock&) { return detail::MakeShared<EveryPass>(std::move(out)); });
}

Observable<Unit> NextFrame() { return TimerFrame(1).AsUnitObservable(); }

}  // namespace rx
