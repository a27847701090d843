/*
 * Runs routines in steps: starting one resumes it up to its first wait, and three passes later
 * walk the same entry list, each with its own test of which waits are over. A step can start or
 * stop routines, so entries are addressed by index, and ending the running one is put off until it
 * suspends.
 */
#include "engine/loop/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

using Wait = Routine::promise_type::Wait;

bool DueAfterUpdate(const Routine::promise_type& p, const Engine& e, long frame, long) {
    // A wait begun in frame 12 is first looked at in frame 13, so NextFrame cannot end in the pass
    // of its own frame.
    if (p.waitFrame >= frame) return false;
    switch (p.wait) {
        case Wait::Seconds: return TimeReached(e.time().time, p.until);
        case Wait::RealSeconds: return TimeReached(e.time().unscaledTime, p.until);
        case Wait::NextFrame: return true;
        case Wait::Until: return p.predicate && p.predicate();
        default: return false;
    }
}

// No frame check: a wait begun during Update can end in the same frame.
bool DueEndOfFrame(const Routine::promise_type& p, const Engine&, long, long) { return p.wait == Wait::EndOfFrame; }

bool DueFixedStep(const Routine::promise_type& p, const Engine&, long, long) { return p.wait == Wait::FixedStep; }

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() {
    entries_.Walk([](Entry& e) {
        if (e.handle) e.handle.destroy();
    });
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    // On refusal the routine's frame is destroyed with the parameter; it was created suspended, so
    // none of its body has run.
    if (!owner.isActiveAndEnabled()) {
        Log::Error("Routine couldn't be started because '" + owner.gameObject().name() + "' is inactive or disabled.");
        return {};
    }
    const uint64_t id = nextId_++;
    // Held: the index stays good while the routine starts or stops others.
    const WalkList<Entry>::Hold hold(entries_);
    // Runs at once up to its first wait, like a plain call.
    Step(entries_.Add(Entry{id, &owner, routine.Release(), engine_.time().frameCount}));
    // The id is returned even if the routine already finished in that first step; Stop then finds
    // no entry and does nothing.
    return RoutineHandle(id);
}

void RoutineScheduler::Step(std::size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.promise().wait = Wait::None;
    h.resume();  // may start or stop routines: re-read the entry
    Entry& e = entries_[index];
    e.running = false;
    if (e.handle && (h.done() || e.stopRequested)) Kill(index);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Ids start at 1, so a default handle matches nothing.
    const std::size_t index = entries_.Find([&](const Entry& e) { return e.id == handle.id() && e.handle; });
    if (index != WalkList<Entry>::npos) Kill(index);
}

void RoutineScheduler::StopAll(const Component& owner) {
    entries_.Walk([&](Entry& e, std::size_t index) {
        if (e.owner == &owner && e.handle) Kill(index);
    });
}

void RoutineScheduler::Kill(std::size_t index) {
    Entry& e = entries_[index];
    if (e.running) {
        e.stopRequested = true;  // it stopped itself: destroyed when it suspends
        return;
    }
    Routine::Handle h = e.handle;  // not const: destroy() is non-const in libc++'s experimental header
    // The entry is emptied and removed before the frame is destroyed, because destructors of the
    // routine's locals run in destroy() and may call back into the scheduler.
    e.handle = {};
    entries_.Remove(index);
    h.destroy();
}

void RoutineScheduler::ResumeAfterUpdate() { Resume(&DueAfterUpdate); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(&DueEndOfFrame); }
void RoutineScheduler::ResumeAfterFixedStep() { Resume(&DueFixedStep); }

void RoutineScheduler::Resume(bool (*due)(const Routine::promise_type&, const Engine&, long, long)) {
    const long frame = engine_.time().frameCount;
    entries_.Walk([&](const Entry& e, std::size_t index) {
        // A running entry is skipped, since resuming a coroutine that is not suspended is
        // undefined.
        if (!e.handle || e.running || !due(e.handle.promise(), engine_, frame, e.frameStarted)) return;
        Step(index);
    });
}

}  // namespace engine
