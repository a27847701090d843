#pragma once
// TweenManager: the per-engine pool and clock of tweens (engine.Service<TweenManager>()).
// Every frame, in the tween phase (after Update and the per-frame streams, before
// LateUpdate), each free-standing tween advances by the frame's scaled deltaTime, or
// the unscaled one when SetUpdate(true) was asked, in creation order. A tween created
// during the phase (in another's callback) first advances in the next frame.
//
// Storage: records live in a deque (stable addresses), indices of live ones in a dense
// list, dead ones are recycled at the end of the phase through a free list, so a steady
// frame neither allocates nor invalidates a record while one of its callbacks runs.
// Generations are unique across all managers: a handle from another engine is stale.
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "tween/Tween.h"
#include "tween/TweenRecord.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace tween {

class TweenManager {
public:
    explicit TweenManager(engine::Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager, or null when no tween was ever made there.
    static TweenManager* Current();
    // The manager of the engine that owns `target` (a component's scene), else the
    // current engine's; made on first use.
    static TweenManager& For(engine::Object& target);

    // What the DO functions fill in.
    struct Setup {
        engine::Object* target = nullptr;
        const detail::Accessor* accessor = nullptr;
        detail::Shape shape = detail::Shape::Lerp;
        float given[4] = {};
        float duration = 0.f;
        bool shortestRotation = false;
        float jumpPower = 0.f;
        int numJumps = 1;
        int vibrato = 10;
        float elasticity = 1.f;
    };
    Tween Create(const Setup& setup);
    Tween CreateSequence();

    // The record behind a live handle, or null when it is stale.
    detail::TweenRecord* Find(Tween tween);

    void Complete(Tween tween);
    void Kill(Tween tween, bool complete);
    void Restart(Tween tween);

    void SequenceInsert(Tween sequence, float at, Tween child, bool append);
    void SequenceCallback(Tween sequence, float at, bool append, Callback callback);
    void SequenceInterval(Tween sequence, float seconds);

    int KillTarget(engine::Handle target, bool complete);
    int CompleteTarget(engine::Handle target);
    int KillId(uint64_t id, bool complete);
    int KillEverything(bool complete);
    bool HasTarget(engine::Handle target) const;

    static uint64_t IdKey(std::string_view id);
    static uint64_t IdKey(int id);

    // Live tweens, sequence items included.
    int activeCount() const;
    // Slots ever made: the pool's high-water mark.
    std::size_t poolSize() const { return records_.size(); }

    // The tween phase: advance every free-standing tween by this frame's time.
    void Update();

private:
    uint32_t Allocate();
    void Advance(uint32_t index, float dt);
    void Begin(detail::TweenRecord& r, engine::Object* target);
    void Step(uint32_t index, float dt);
    void StepSequence(uint32_t index, float dt);
    bool CompleteItems(uint32_t index, uint32_t generation);
    void Apply(detail::TweenRecord& r);
    void Finish(uint32_t index);
    void CompleteIndex(uint32_t index);
    void Discard(uint32_t index, bool runOnKill);
    engine::Object* LiveTarget(const detail::TweenRecord& r) const;
    void RunOnce(uint32_t index, Callback detail::TweenRecord::*member);
    void RunKeep(uint32_t index, uint32_t generation, Callback detail::TweenRecord::*member);
    void Recycle();
    template <class Pred, class Op>
    int ForEachLive(Pred pred, Op op);

    engine::Engine& engine_;
    int hookId_ = 0;
    std::deque<detail::TweenRecord> records_;
    std::vector<uint32_t> active_;       // free-standing live tweens, creation order
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingFree_;  // dead this frame
    // Item storage of finished sequences, handed to the next ones whatever slot they get.
    std::vector<std::vector<detail::SequenceItem>> spareItems_;
    uint32_t nextSeed_ = 0x9e3779b9u;
};

}  // namespace tween
