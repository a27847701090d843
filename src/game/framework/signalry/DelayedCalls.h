#pragma once
// DelayedCalls: the one-shot timers of responses (a listener's start delay, a raiser's
// delay). Each engine has one queue, a task on the engine's rx frame scheduler, so a
// delayed call keeps the rules of the scheduler's timers: it never fires in the frame it
// was scheduled in, not even with a zero delay, and fires in the Update pass of the first
// later frame whose scaled game time has reached it. Calls due in the same frame run in
// order of due time, then in the order they were scheduled.
//
// Unlike an rx Timer, scheduling allocates nothing once the queue has grown to its
// longest backlog: an entry is a function pointer, the owner's handle and a token the
// owner uses to find what it stored for the call. A call whose owner was destroyed is
// dropped; disabling the owner does not cancel it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class Engine;
}

namespace Signalry {

class DelayedCalls {
public:
    using Fire = void (*)(engine::Object& owner, uint32_t token);

    explicit DelayedCalls(engine::Engine& engine);
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // The queue of `engine` (made on first use).
    static DelayedCalls& Of(engine::Engine& engine);

    // Calls fire(owner, token) `seconds` of scaled game time from now (negative counts as 0).
    void Schedule(float seconds, engine::Object& owner, Fire fire, uint32_t token = 0);
    std::size_t pendingCount() const;

private:
    class Queue;
    std::shared_ptr<Queue> queue_;
};

}  // namespace Signalry
