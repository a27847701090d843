/*
 * Holds delayed calls in a queue sorted by due time, which the frame scheduler runs in its Update
 * pass. Schedule stores the owner as a handle rather than a pointer, and the handle is resolved
 * only when the call fires, so a call whose owner is gone is dropped.
 */
#include "game/framework/signalry/DelayedCalls.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "rx/FrameScheduler.h"

namespace Signalry {

class DelayedCalls::Queue final : public rx::FrameTask {
public:
    explicit Queue(rx::FrameScheduler& scheduler) : scheduler_(scheduler) {}

    void Add(double seconds, engine::Handle owner, Fire fire, uint32_t token) {
        const rx::FrameClock now = scheduler_.Clock();
        // next_ numbers the calls, so those due at the same time fire in the order they were
        // scheduled.
        Entry e{now.frame, now.time + seconds, next_++, owner, fire, token};
        auto at = std::upper_bound(pending_.begin(), pending_.end(), e, [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        pending_.insert(at, e);
    }

    void Run(const rx::FrameClock& clock) override {
        // Take what is due first: a fired call may schedule more, which waits for a later frame.
        ready_.clear();
        std::size_t kept = 0, i = 0;
        for (; i < pending_.size() && engine::TimeReached(clock.time, pending_[i].due); ++i) {
            // Splits the due entries in place. With A and C from earlier frames and B from this
            // one, A and C go to ready_, B moves to index 0, and the erase below removes indices 1
            // and 2.
            if (pending_[i].frame < clock.frame) ready_.push_back(pending_[i]);
            else pending_[kept++] = pending_[i];  // scheduled this frame: next frame at the earliest
        }
        // With nothing ready, each entry was written back to its own place, so pending_ is
        // unchanged.
        if (ready_.empty()) return;
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept),
                       pending_.begin() + static_cast<std::ptrdiff_t>(i));
        // Owners are resolved one by one, so a call that destroys a later call's owner also
        // cancels that call.
        for (const Entry& e : ready_)
            if (engine::Object* owner = engine::Object::Resolve(e.owner)) e.fire(*owner, e.token);
    }

    std::size_t size() const { return pending_.size(); }

private:
    struct Entry {
        long frame;
        double due;
        uint64_t order;
        engine::Handle owner;
        Fire fire;
        uint32_t token;
    };

    rx::FrameScheduler& scheduler_;
    std::vector<Entry> pending_;  // sorted by (due, order)
    std::vector<Entry> ready_;
    uint64_t next_ = 0;
};

DelayedCalls::DelayedCalls(engine::Engine& engine) {
    rx::FrameScheduler& scheduler = engine.Service<rx::FrameScheduler>();
    queue_ = std::make_shared<Queue>(scheduler);
    scheduler.Schedule(rx::FramePass::Update, queue_);
}

DelayedCalls::~DelayedCalls() { queue_->Dispose(); }

DelayedCalls& DelayedCalls::Of(engine::Engine& engine) { return engine.Service<DelayedCalls>(); }

void DelayedCalls::Schedule(float seconds, engine::Object& owner, Fire fire, uint32_t token) {
    // Negative and NaN delays fail the comparison and count as 0.
    queue_->Add(seconds > 0.f ? seconds : 0.0, owner.handle(), fire, token);
}

std::size_t DelayedCalls::pendingCount() const { return queue_->size(); }

}  // namespace Signalry
