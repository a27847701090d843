// One step of a tween: check the target (dead: discard, no callbacks); run down the
// delay; on the first playing frame read the start values, work out the change (and the
// duration when speed-based) and run OnStart; then add the frame's time to the loop
// clock, roll over finished loops, write the eased value, and run OnUpdate, one
// OnStepComplete per finished loop and, at the end, OnComplete then OnKill.
// Callbacks may kill, complete or create tweens, so after each one the step re-checks
// the record's generation and stops if it changed.
#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Component.h"

namespace tween {

using detail::Shape;
using detail::State;
using detail::TweenRecord;

namespace {

// Shared by every manager so that a handle can never match a slot of another engine.
uint32_t NextGeneration() {
    static uint32_t next = 0;
    if (++next == 0) ++next;
    return next;
}

bool IsLive(const TweenRecord& r) {
    return r.state == State::Waiting || r.state == State::Playing || r.state == State::Completed;
}

// It had a target (or a link) and that object has died.
bool TargetGone(const TweenRecord& r) {
    return r.target != engine::Handle{} && engine::Object::Resolve(r.target) == nullptr;
}

// Deterministic noise in [-1, 1] for shake waypoints.
float Noise(uint32_t seed, uint32_t k) {
    uint32_t h = seed ^ (k * 0x85ebca6bu);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff) * 2.f - 1.f;
}

// Swings of a punch or shake: waypoint k of n, as a fraction of the strength. The first
// is the full strength, each later one smaller, the last is zero (back at the start).
float SwingAmplitude(int k, int n) {
    if (k >= n - 1) return 0.f;
    return static_cast<float>(n - 1 - k) / static_cast<float>(n - 1);
}

int SwingCount(const TweenRecord& r) {
    int n = static_cast<int>(std::lround(static_cast<float>(r.vibrato) * r.duration));
    return std::max(2, n);
}

// Offset of swing waypoint k (k = -1 is the start, offset 0).
float Waypoint(const TweenRecord& r, int k, int n, int axis) {
    if (k < 0) return 0.f;
    const float amp = SwingAmplitude(k, n) * r.change[axis];
    if (r.shape == Shape::Shake) {
        return amp * Noise(r.seed, static_cast<uint32_t>(k * 4 + axis));
    }
    return (k % 2 == 0) ? amp : -amp * r.elasticity;
}

void Compute(const TweenRecord& r, float eased, float* out) {
    const int dims = r.accessor->dims;
    const bool incremental = r.loopType == LoopType::Incremental && r.loopIndex > 0;
    switch (r.shape) {
        case Shape::Lerp:
        case Shape::Jump: {
            for (int i = 0; i < dims; ++i) {
                if (incremental) {
                    out[i] = r.start[i] + r.change[i] * (static_cast<float>(r.loopIndex) + eased);
                } else if (eased == 1.f) {
                    out[i] = r.end[i];  // exact, not start + (end - start)
                } else if (eased == 0.f) {
                    out[i] = r.start[i];
                } else {
                    out[i] = r.start[i] + r.change[i] * eased;
                }
            }
            if (r.shape == Shape::Jump && dims > 1) {
                float phase = eased * static_cast<float>(r.numJumps);
                float p = phase - std::floor(phase);
                if (p > 0.f) out[1] += r.jumpPower * 4.f * p * (1.f - p);
            }
            break;
        }
        case Shape::Punch:
        case Shape::Shake: {
            if (eased <= 0.f || eased >= 1.f) {
                for (int i = 0; i < dims; ++i) out[i] = r.start[i];
                break;
            }
            const int n = SwingCount(r);
            float pos = eased * static_cast<float>(n);
            int k = std::min(n - 1, static_cast<int>(pos));
            float local = pos - static_cast<float>(k);
            for (int i = 0; i < dims; ++i) {
                float a = Waypoint(r, k - 1, n, i);
                float b = Waypoint(r, k, n, i);
                out[i] = r.start[i] + (a + (b - a) * local);
            }
            break;
        }
        case Shape::Sequence:
            break;
    }
}

}  // namespace

TweenManager::TweenManager(engine::Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddPhaseHook(engine::FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() { engine_.RemovePhaseHook(hookId_); }

TweenManager* TweenManager::Current() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->FindService<TweenManager>() : nullptr;
}

TweenManager& TweenManager::For(engine::Object& target) {
    if (auto* c = dynamic_cast<engine::Component*>(&target)) return c->gameObject().engine().Service<TweenManager>();
    return engine::Engine::Current().Service<TweenManager>();
}

uint64_t TweenManager::IdKey(std::string_view id) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : id) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h & ~(1ull << 63);
}

uint64_t TweenManager::IdKey(int id) { return (1ull << 63) | static_cast<uint32_t>(id); }

uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    // Field by field, so the callbacks' storage and the item vector's capacity survive.
    r.generation = NextGeneration();
    r.state = State::Waiting;
    r.shape = Shape::Lerp;
    r.paused = r.delayDone = r.started = r.relative = r.speedBased = r.unscaled = false;
    r.autoKill = true;
    r.completing = r.shortestRotation = false;
    r.parent = 0;
    r.target = {};
    r.accessor = nullptr;
    for (int i = 0; i < 4; ++i) r.given[i] = r.from[i] = r.start[i] = r.end[i] = r.change[i] = 0.f;
    r.duration = r.delay = r.delayElapsed = r.loopTime = 0.f;
    r.loops = 1;
    r.loopIndex = 0;
    r.loopType = LoopType::Restart;
    r.ease = kDefaultEase;
    r.overshoot = kDefaultOvershoot;
    r.jumpPower = 0.f;
    r.numJumps = 1;
    r.vibrato = 10;
    r.elasticity = 1.f;
    nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
    r.seed = nextSeed_;
    r.hasId = false;
    r.id = 0;
    r.items.clear();
    r.sequenceEnd = r.lastInsert = 0.f;
    active_.push_back(index);
    return index;
}

Tween TweenManager::Create(const Setup& setup) {
    uint32_t index = Allocate();
    TweenRecord& r = records_[index];
    r.shape = setup.shape;
    r.accessor = setup.accessor;
    r.target = setup.target ? setup.target->handle() : engine::Handle{};
    for (int i = 0; i < 4; ++i) r.given[i] = setup.given[i];
    r.duration = setup.duration;
    r.shortestRotation = setup.shortestRotation;
    r.jumpPower = setup.jumpPower;
    r.numJumps = std::max(1, setup.numJumps);
    r.vibrato = std::max(0, setup.vibrato);
    r.elasticity = setup.elasticity;
    return Tween(index, r.generation);
}

Tween TweenManager::CreateSequence() {
    uint32_t index = Allocate();
    TweenRecord& r = records_[index];
    r.shape = Shape::Sequence;
    if (r.items.capacity() == 0 && !spareItems_.empty()) {
        r.items = std::move(spareItems_.back());
        spareItems_.pop_back();
    }
    return Tween(index, r.generation);
}

TweenRecord* TweenManager::Find(Tween tween) {
    if (tween.generation() == 0 || tween.index() >= records_.size()) return nullptr;
    TweenRecord& r = records_[tween.index()];
    if (r.generation != tween.generation() || !IsLive(r)) return nullptr;
    return &r;
}

engine::Object* TweenManager::LiveTarget(const TweenRecord& r) const {
    return r.target == engine::Handle{} ? nullptr : engine::Object::Resolve(r.target);
}

void TweenManager::RunOnce(uint32_t index, Callback TweenRecord::*member) {
    TweenRecord& r = records_[index];
    if (!(r.*member)) return;
    Callback fn = std::move(r.*member);
    r.*member = nullptr;
    fn();
}

// Moved out while it runs, so the callback may replace or clear itself; put back only
// if the tween survived and nobody set a new one.
void TweenManager::RunKeep(uint32_t index, uint32_t generation, Callback TweenRecord::*member) {
    TweenRecord& r = records_[index];
    if (!(r.*member)) return;
    Callback fn = std::move(r.*member);
    r.*member = nullptr;
    fn();
    if (r.generation == generation && !(r.*member)) r.*member = std::move(fn);
}

void TweenManager::Begin(TweenRecord& r, engine::Object* target) {
    r.started = true;
    if (r.shape == Shape::Sequence) {
        r.duration = r.sequenceEnd;
        return;
    }
    const int dims = r.accessor->dims;
    r.accessor->get(r, target, r.start);
    const bool swing = r.shape == Shape::Punch || r.shape == Shape::Shake;
    for (int i = 0; i < dims; ++i) {
        if (swing) {
            r.change[i] = r.given[i];
            r.end[i] = r.start[i];
            continue;
        }
        float change = r.relative ? r.given[i] : r.given[i] - r.start[i];
        if (r.shortestRotation) change = engine::Mathf::DeltaAngle(0.f, change);
        r.change[i] = change;
        // An absolute end is kept exactly as given unless the short way moved it.
        r.end[i] = (r.relative || r.shortestRotation) ? r.start[i] + change : r.given[i];
    }
    if (r.speedBased) {
        const float speed = r.duration;
        float amount = 1.f;
        if (r.accessor->metric == detail::SpeedMetric::Distance && !swing) {
            float sq = 0.f;
            for (int i = 0; i < dims; ++i) sq += r.change[i] * r.change[i];
            amount = std::sqrt(sq);
        }
        r.duration = speed > 0.f ? amount / speed : 0.f;
    }
}

void TweenManager::Apply(TweenRecord& r) {
    if (r.shape == Shape::Sequence) return;
    float t = r.duration > 0.f ? engine::Mathf::Clamp01(r.loopTime / r.duration) : 1.f;
    if (r.loopType == LoopType::Yoyo && (r.loopIndex & 1)) t = 1.f - t;
    float eased = Evaluate(r.ease, t, r.overshoot);
    float values[4];
    Compute(r, eased, values);
    r.accessor->set(r, LiveTarget(r), values);
}

void TweenManager::Advance(uint32_t index, float dt) {
    TweenRecord& r = records_[index];
    if ((r.state != State::Waiting && r.state != State::Playing) || r.paused) return;
    if (TargetGone(r)) {
        Discard(index, false);  // the target died: end silently
        return;
    }
    const uint32_t gen = r.generation;
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        dt = r.delayElapsed - r.delay;  // the rest of this frame plays
        r.delayDone = true;
        r.state = State::Playing;
        if (!r.started) {
            Begin(r, LiveTarget(r));
            RunOnce(index, &TweenRecord::onStart);
            if (r.generation != gen) return;
        }
    }
    if (r.shape == Shape::Sequence) StepSequence(index, dt);
    else Step(index, dt);
}

void TweenManager::Step(uint32_t index, float dt) {
    TweenRecord& r = records_[index];
    const uint32_t gen = r.generation;
    int loopsEnded = 0;
    bool finished = false;
    r.loopTime += dt;
    if (r.duration <= 0.f) {
        finished = true;
        if (r.loops > 0) r.loopIndex = r.loops - 1;
        loopsEnded = 1;
    } else {
        while (r.loopTime >= r.duration) {
            ++loopsEnded;
            if (r.loops >= 0 && r.loopIndex >= r.loops - 1) {
                r.loopTime = r.duration;
                finished = true;
                break;
            }
            r.loopTime -= r.duration;
            ++r.loopIndex;
        }
    }
    Apply(r);
    RunKeep(index, gen, &TweenRecord::onUpdate);
    for (int i = 0; i < loopsEnded && r.generation == gen; ++i) RunKeep(index, gen, &TweenRecord::onStepComplete);
    if (r.generation != gen) return;
    if (finished) Finish(index);
}

namespace {

// A sequence callback runs once; it is moved out first, since it may start tweens.
void FireOnce(detail::SequenceItem& item) {
    if (item.fired) return;
    item.fired = true;
    Callback fn = std::move(item.callback);
    item.callback = nullptr;
    fn();
}

}  // namespace

void TweenManager::StepSequence(uint32_t index, float dt) {
    TweenRecord& r = records_[index];
    const uint32_t gen = r.generation;
    r.loopTime += dt;
    const float now = r.loopTime;
    // Items cannot be added once the sequence runs, so indices stay valid.
    for (std::size_t k = 0; k < r.items.size(); ++k) {
        detail::SequenceItem& item = r.items[k];
        if (now < item.at) continue;
        if (item.callback) {
            FireOnce(item);
        } else if (Find(item.child)) {
            float local = now - item.at;
            float delta = local - item.given;
            item.given = local;
            Advance(item.child.index(), delta);
        }
        if (r.generation != gen) return;
    }
    RunKeep(index, gen, &TweenRecord::onUpdate);
    if (r.generation != gen) return;
    if (now >= r.duration) {
        if (!CompleteItems(index, gen)) return;
        Finish(index);
    }
}

// Brings every item to its end: children complete, callbacks not yet run run now.
// False when the sequence died on the way.
bool TweenManager::CompleteItems(uint32_t index, uint32_t generation) {
    TweenRecord& r = records_[index];
    for (std::size_t k = 0; k < r.items.size(); ++k) {
        detail::SequenceItem& item = r.items[k];
        if (item.callback) {
            FireOnce(item);
        } else if (Find(item.child)) {
            CompleteIndex(item.child.index());
        }
        if (r.generation != generation) return false;
    }
    return true;
}

void TweenManager::Finish(uint32_t index) {
    TweenRecord& r = records_[index];
    const uint32_t gen = r.generation;
    r.completing = true;
    RunKeep(index, gen, &TweenRecord::onComplete);  // kept: a tween without auto-kill can restart
    if (r.generation != gen) return;
    r.completing = false;
    if (r.autoKill) {
        Discard(index, true);
    } else {
        r.state = State::Completed;
    }
}

void TweenManager::CompleteIndex(uint32_t index) {
    TweenRecord& r = records_[index];
    if ((r.state != State::Waiting && r.state != State::Playing) || r.completing) return;
    if (TargetGone(r)) {
        Discard(index, false);
        return;
    }
    const uint32_t gen = r.generation;
    if (!r.started) {
        r.delayDone = true;
        r.state = State::Playing;
        Begin(r, LiveTarget(r));
        RunOnce(index, &TweenRecord::onStart);
        if (r.generation != gen) return;
    }
    if (r.shape == Shape::Sequence) {
        if (!CompleteItems(index, gen)) return;
    } else {
        if (r.loops > 0) {
            r.loopIndex = r.loops - 1;
        } else if (r.loopType == LoopType::Yoyo && (r.loopIndex & 1)) {
            ++r.loopIndex;  // endless yoyo: end of a forward loop
        }
        r.loopTime = r.duration;
        Apply(r);
    }
    Finish(index);
}

void TweenManager::Complete(Tween tween) {
    if (Find(tween)) CompleteIndex(tween.index());
}

void TweenManager::Kill(Tween tween, bool complete) {
    TweenRecord* r = Find(tween);
    if (!r) return;
    if (complete && r->state != State::Completed) {
        r->autoKill = true;  // also makes a Kill(true) inside OnComplete remove it afterwards
        CompleteIndex(tween.index());
        // A target that died, or a kill from inside OnComplete: nothing more to do here.
        return;
    }
    Discard(tween.index(), true);
}

void TweenManager::Restart(Tween tween) {
    TweenRecord* r = Find(tween);
    if (!r || r->shape == Shape::Sequence || r->completing) return;
    r->state = State::Waiting;
    r->paused = false;
    r->delayDone = false;
    r->delayElapsed = 0.f;
    r->loopIndex = 0;
    r->loopTime = 0.f;
    if (r->started && !TargetGone(*r)) Apply(*r);  // back on the start value at once
}

void TweenManager::Discard(uint32_t index, bool runOnKill) {
    TweenRecord& r = records_[index];
    if (!IsLive(r)) return;
    r.state = State::Dead;
    r.generation = 0;  // every handle to it is stale from here on
    pendingFree_.push_back(index);
    if (r.shape == Shape::Sequence) {
        for (std::size_t k = 0; k < r.items.size(); ++k)
            if (Find(r.items[k].child)) Discard(r.items[k].child.index(), runOnKill);
    }
    if (runOnKill) RunOnce(index, &TweenRecord::onKill);
}

void TweenManager::SequenceInsert(Tween sequence, float at, Tween child, bool append) {
    TweenRecord* s = Find(sequence);
    TweenRecord* c = Find(child);
    if (!s || !c || s->shape != Shape::Sequence || s->started || c == s || c->parent != 0) return;
    if (append) at = s->sequenceEnd;
    at = std::max(0.f, at);
    c->parent = sequence.index() + 1;
    // A speed-based child's length is not known before it starts: its layout uses the
    // speed value as seconds.
    float length = c->delay + c->duration * static_cast<float>(std::max(1, c->loops));
    detail::SequenceItem& item = s->items.emplace_back();
    item.at = at;
    item.given = 0.f;
    item.child = child;
    item.callback = nullptr;
    item.fired = false;
    s->lastInsert = at;
    s->sequenceEnd = std::max(s->sequenceEnd, at + length);
}

void TweenManager::SequenceCallback(Tween sequence, float at, bool append, Callback callback) {
    TweenRecord* s = Find(sequence);
    if (!s || s->shape != Shape::Sequence || s->started || !callback) return;
    if (append) at = s->sequenceEnd;
    at = std::max(0.f, at);
    detail::SequenceItem& item = s->items.emplace_back();
    item.at = at;
    item.given = 0.f;
    item.child = Tween();
    item.callback = std::move(callback);
    item.fired = false;
    s->lastInsert = at;
    s->sequenceEnd = std::max(s->sequenceEnd, at);
}

void TweenManager::SequenceInterval(Tween sequence, float seconds) {
    TweenRecord* s = Find(sequence);
    if (!s || s->shape != Shape::Sequence || s->started) return;
    s->sequenceEnd += std::max(0.f, seconds);
}

template <class Pred, class Op>
int TweenManager::ForEachLive(Pred pred, Op op) {
    int count = 0;
    // By index, up to today's size: callbacks may add records (the deque keeps addresses).
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = records_[i];
        if (!IsLive(r) || !pred(r)) continue;
        op(Tween(static_cast<uint32_t>(i), r.generation));
        ++count;
    }
    return count;
}

int TweenManager::KillTarget(engine::Handle target, bool complete) {
    if (target == engine::Handle{}) return 0;
    return ForEachLive([&](const TweenRecord& r) { return r.target == target; },
                       [&](Tween t) { Kill(t, complete); });
}

int TweenManager::CompleteTarget(engine::Handle target) {
    if (target == engine::Handle{}) return 0;
    return ForEachLive([&](const TweenRecord& r) { return r.target == target && r.state != State::Completed; },
                       [&](Tween t) { Complete(t); });
}

int TweenManager::KillId(uint64_t id, bool complete) {
    return ForEachLive([&](const TweenRecord& r) { return r.hasId && r.id == id; },
                       [&](Tween t) { Kill(t, complete); });
}

int TweenManager::KillEverything(bool complete) {
    // Children go with their sequence.
    return ForEachLive([](const TweenRecord& r) { return r.parent == 0; }, [&](Tween t) { Kill(t, complete); });
}

bool TweenManager::HasTarget(engine::Handle target) const {
    if (target == engine::Handle{}) return false;
    for (const TweenRecord& r : records_)
        if (IsLive(r) && r.state != State::Completed && r.target == target) return true;
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (const TweenRecord& r : records_)
        if (IsLive(r)) ++n;
    return n;
}

void TweenManager::Update() {
    const engine::TimeState& time = engine_.time();
    // Only the tweens that exist now: one made by a callback starts next frame.
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t index = active_[k];
        TweenRecord& r = records_[index];
        if (r.parent != 0) continue;
        Advance(index, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    Recycle();
}

void TweenManager::Recycle() {
    std::erase_if(active_, [this](uint32_t index) {
        const TweenRecord& r = records_[index];
        return !IsLive(r) || r.parent != 0;
    });
    for (uint32_t index : pendingFree_) {
        TweenRecord& r = records_[index];
        r.onStart = nullptr;
        r.onUpdate = nullptr;
        r.onStepComplete = nullptr;
        r.onComplete = nullptr;
        r.onKill = nullptr;
        r.floatSetter = nullptr;
        r.colorGetter = nullptr;
        r.colorSetter = nullptr;
        if (r.items.capacity() > 0) {
            r.items.clear();
            spareItems_.push_back(std::move(r.items));
            r.items = {};
        }
        r.state = State::Free;
        free_.push_back(index);
    }
    pendingFree_.clear();
}

}  // namespace tween
