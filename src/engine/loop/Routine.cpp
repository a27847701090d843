/*
 * Ends each coroutine frame through the one handle that owns it, and notes in the promise what a
 * suspending routine waits for. The awaiters only write that note; the scheduler reads it later to
 * decide when to resume.
 */
#include "engine/loop/Routine.h"

#include "engine/loop/Engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptied so that only one Routine destroys the frame.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

template <Routine::promise_type::Wait W>
void SimpleWait<W>::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const TimeState& t = Engine::Current().time();
    p.wait = W;
    p.waitFrame = t.frameCount;
    if constexpr (W == Routine::promise_type::Wait::Seconds) p.until = t.time + value;
    if constexpr (W == Routine::promise_type::Wait::RealSeconds) p.until = t.unscaledTime + value;
}

// The template body is defined in this source file, so each wait kind used elsewhere needs its
// instantiation here to link.
template struct SimpleWait<Routine::promise_type::Wait::Seconds>;
template struct SimpleWait<Routine::promise_type::Wait::RealSeconds>;
template struct SimpleWait<Routine::promise_type::Wait::NextFrame>;
template struct SimpleWait<Routine::promise_type::Wait::EndOfFrame>;
template struct SimpleWait<Routine::promise_type::Wait::FixedStep>;

}  // namespace detail

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Until;
    p.waitFrame = Engine::Current().time().frameCount;
    p.predicate = predicate;
}

}  // namespace engine
