#pragma once
// Tween: the value a caller keeps for a running tween, {index, generation} into the
// current engine's TweenManager pool. A handle whose tween has finished or been killed is
// stale: every call on it does nothing and IsActive() is false, so a field holding an
// old handle can always be completed or killed safely.
//
// Settings return the handle so they chain: DOMove(t, end, 0.5f).SetEase(Ease::Linear).
// Start values are read when the tween starts (after its delay), so settings chained
// right after creation always take effect. Callbacks run on the main thread during the
// tween phase of the frame (or inside Complete/Kill when those are called).
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "tween/Ease.h"

namespace tween {

// Restart: every loop runs start -> end. Yoyo: odd loops run back. Incremental: each
// loop starts where the previous one ended.
enum class LoopType : int { Restart, Yoyo, Incremental };

// Fast turns each Euler axis the short way (at most 180 degrees); FastBeyond360 turns by
// the full difference, so a relative (0, 360, 0) is a whole turn.
enum class RotateMode : int { Fast, FastBeyond360 };

// Small captures (a pointer or two) fit std::function's inline buffer: no allocation.
using Callback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active, past or in its delay, not paused and not sitting completed (auto-kill off).
    bool IsPlaying() const;
    // Reached its end and kept because auto-kill is off.
    bool IsComplete() const;
    // The object whose death ends the tween; null for stale handles and free tweens.
    engine::Object* target() const;
    // Seconds of one loop (known once the tween has started when speed-based).
    float Duration() const;
    // Seconds played in all loops so far, delay excluded.
    float Elapsed() const;
    int CompletedLoops() const;

    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween SetDelay(float seconds) const;
    // loops = -1 repeats forever; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value given at creation is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // The duration given at creation is a speed: units per second for positions and
    // scales, degrees per second for rotations; 1 / speed seconds for colours and floats.
    Tween SetSpeedBased(bool speedBased = true) const;
    // Advance by unscaled time (ignores timeScale).
    Tween SetUpdate(bool unscaledTime) const;
    // Off: a finished tween stays (IsComplete) until killed, and can be restarted.
    Tween SetAutoKill(bool autoKill = true) const;
    Tween SetId(std::string_view id) const;
    Tween SetId(int id) const;
    // Ends the tween silently when `liveness` dies (the target already does that).
    Tween SetLink(engine::Object& liveness) const;

    Tween OnStart(Callback callback) const;        // once, when the delay is over
    Tween OnUpdate(Callback callback) const;       // after every step
    Tween OnStepComplete(Callback callback) const; // at the end of every loop
    Tween OnComplete(Callback callback) const;     // once, at the end of the last loop
    Tween OnKill(Callback callback) const;         // when it leaves the pool, any way but a dead target
    // OnComplete calling function(owner), only while `owner` lives: the callback holds a
    // Ref, so an owner destroyed before the end (even one that is not the target) is
    // skipped, never reached. A function pointer and a Ref fit the callback's own
    // storage: no allocation.
    template <class T>
    Tween OnComplete(void (*function)(T&), T& owner) const {
        if (!function) return *this;
        return OnComplete(Callback([function, ref = engine::Ref<T>(&owner)] {
            if (T* alive = ref.Get()) function(*alive);
        }));
    }

    // Jumps to the end value (of the last loop), runs OnComplete once, then the tween is
    // gone (kept only when auto-kill is off). A tween still in its delay reads its start
    // value first. An endless loop lands on the end value of a forward loop.
    void Complete() const;
    // Discards the tween where it stands; Kill(true) is Complete() followed by removal
    // even when auto-kill is off. OnComplete does not run; OnKill does.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    // Back to the start value read at the first start, delay included, then plays.
    void Restart() const;

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    friend bool operator==(Tween, Tween) = default;

private:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is never issued: a default handle is stale
};

// Every tween of `target` (matching the object given at creation or to SetLink). Return
// the number of tweens affected.
int Kill(engine::Object& target, bool complete = false);
int Complete(engine::Object& target);
int KillById(std::string_view id, bool complete = false);
int KillById(int id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(engine::Object& target);

}  // namespace tween

template <>
struct engine::EnumNames<tween::LoopType> {
    static constexpr std::array<std::string_view, 3> names{"Restart", "Yoyo", "Incremental"};
};

template <>
struct engine::EnumNames<tween::RotateMode> {
    static constexpr std::array<std::string_view, 2> names{"Fast", "FastBeyond360"};
};
