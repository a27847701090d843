#pragma once
// Routine: a C++20 coroutine that runs across frames with timed pauses:
//     Routine Blink() { co_await WaitForSeconds(0.3f); ...; co_await NextFrame(); }
// Started by a component (Component::StartRoutine), owned by it, and ended when it is
// disabled or destroyed. Waits use scaled game time unless they say Realtime.
// Frames come from RoutineFramePool, so starting one in a warm game allocates nothing.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/loop/RoutineFramePool.h"
#include "engine/loop/Coroutine.h"

namespace engine {

class Component;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames are recycled: a routine started every hit must not cost a heap allocation.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }

        // What the routine waits for; read by the scheduler.
        enum class Wait { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until } wait = Wait::None;
        double until = 0.0;  // end of a Seconds / RealSeconds wait, in the matching clock
        int waitFrame = 0;  // the frame the wait began in; nothing resumes in that same frame
        std::function<bool()> predicate;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine, to stop it early. Zero is "none".
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

namespace detail {
template <Routine::promise_type::Wait W>
struct SimpleWait {
    // A constructor, not an aggregate: WaitForSeconds(0.1f) is then valid on every
    // compiler (clang 14 has no parenthesised aggregate initialisation).
    constexpr SimpleWait() = default;
    constexpr explicit SimpleWait(float seconds) : value(seconds) {}
    float value = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

using WaitForSeconds = detail::SimpleWait<Routine::promise_type::Wait::Seconds>;
using WaitForSecondsRealtime = detail::SimpleWait<Routine::promise_type::Wait::RealSeconds>;
inline detail::SimpleWait<Routine::promise_type::Wait::NextFrame> NextFrame() { return {}; }
inline detail::SimpleWait<Routine::promise_type::Wait::EndOfFrame> EndOfFrame() { return {}; }
inline detail::SimpleWait<Routine::promise_type::Wait::FixedStep> WaitForFixedUpdate() { return {}; }

// Resumes once the predicate holds, checked each frame after Update.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
