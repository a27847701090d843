#include "engine/loop/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

using Wait = Routine::promise_type::Wait;

bool DueAfterUpdate(const Routine::promise_type& p, const Engine& e, long frame, long) {
    if (p.waitFrame >= frame) return false;
    switch (p.wait) {
        case Wait::Seconds: return TimeReached(e.time().time, p.until);
        case Wait::RealSeconds: return TimeReached(e.time().unscaledTime, p.until);
        case Wait::NextFrame: return true;
        case Wait::Until: return p.predicate && p.predicate();
        default: return false;
    }
}

bool DueEndOfFrame(const Routine::promise_type& p, const Engine&, long, long) { return p.wait == Wait::EndOfFrame; }

bool DueFixedStep(const Routine::promise_type& p, const Engine&, long, long) { return p.wait == Wait::FixedStep; }

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.isActiveAndEnabled()) {
        Log::Error("Routine couldn't be started because '" + owner.gameObject().name() + "' is inactive or disabled.");
        return {};
    }
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{id, &owner, routine.Release(), engine_.time().frameCount});
    // Runs at once up to its first wait, like a plain call.
    Step(entries_.back());
    Sweep();
    return RoutineHandle(id);
}

void RoutineScheduler::Step(Entry& entry) {
    const uint64_t id = entry.id;
    Routine::Handle h = entry.handle;
    entry.running = true;
    h.promise().wait = Wait::None;
    ++depth_;
    h.resume();  // may start or stop routines: `entry` may have moved
    --depth_;
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    it->running = false;
    if (h.done() || it->stopRequested) {
        h.destroy();
        it->handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id() && e.handle) Kill(e);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && e.handle) Kill(e);
    Sweep();
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.running) {
        e.stopRequested = true;  // it stopped itself: destroyed when it suspends
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::ResumeAfterUpdate() { Resume(&DueAfterUpdate); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(&DueEndOfFrame); }
void RoutineScheduler::ResumeAfterFixedStep() { Resume(&DueFixedStep); }

void RoutineScheduler::Resume(bool (*due)(const Routine::promise_type&, const Engine&, long, long)) {
    const long frame = engine_.time().frameCount;
    const std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        if (!entries_[i].handle || entries_[i].running) continue;
        if (!due(entries_[i].handle.promise(), engine_, frame, entries_[i].frameStarted)) continue;
        entries_[i].running = true;
        Routine::Handle h = entries_[i].handle;
        h.promise().wait = Wait::None;
        h.resume();
        Entry& e = entries_[i];  // re-read: the vector may have grown
        e.running = false;
        if (e.handle && (h.done() || e.stopRequested)) {
            h.destroy();
            e.handle = {};
        }
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
