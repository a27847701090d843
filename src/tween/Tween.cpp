/*
 * Turns the calls made on a small tween handle into reads and writes of the record it names in the
 * current TweenManager. Each call looks the record up again, so a stale handle, or having no
 * manager at all, gives a neutral answer or does nothing. Settings only write fields of the
 * record, some of them just until the delay ends or the tween starts. Completing, killing and
 * restarting go to the manager, as do the free functions that select tweens by target or id.
 */
#include "tween/Tween.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "tween/TweenManager.h"

namespace tween {

using detail::State;
using detail::TweenRecord;

namespace {

TweenRecord* Resolve(Tween t) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Find(t) : nullptr;
}

// Applies `set` to the live record; the handle comes back for chaining.
template <class F>
Tween Set(Tween t, F&& set) {
    // A stale handle skips the setter but is still returned below, so a chain of settings runs
    // through without effect.
    if (TweenRecord* r = Resolve(t)) set(*r);
    return t;
}

}  // namespace

bool Tween::IsActive() const { return Resolve(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* r = Resolve(*this);
    // A tween still in its delay counts as playing, because only the pause flag and the Completed
    // state are tested.
    return r && !r->paused && r->state != State::Completed;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Resolve(*this);
    return r && r->state == State::Completed;
}

engine::Object* Tween::target() const {
    const TweenRecord* r = Resolve(*this);
    return r && r->target != engine::Handle{} ? engine::Object::Resolve(r->target) : nullptr;
}

float Tween::Duration() const {
    const TweenRecord* r = Resolve(*this);
    if (!r) return 0.f;
    // Before a sequence starts, its length is read from the timeline end instead of from duration.
    return r->shape == detail::Shape::Sequence && !r->started ? r->sequenceEnd : r->duration;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Resolve(*this);
    // With a 0.5 s loop, loopIndex 2 and loopTime 0.2, this gives 0.5 * 2 + 0.2 = 1.2 s.
    return r ? r->duration * static_cast<float>(r->loopIndex) + r->loopTime : 0.f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Resolve(*this);
    if (!r) return 0;
    // Once completed, three loops report 3, while an endless tween (-1) reports 1 through the max.
    return r->state == State::Completed ? std::max(1, r->loops) : r->loopIndex;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    return Set(*this, [&](TweenRecord& r) {
        // Unset is replaced here, so this setter never stores it in the record.
        r.ease = ease == Ease::Unset ? kDefaultEase : ease;
        r.overshoot = overshoot;
    });
}

Tween Tween::SetDelay(float seconds) const {
    return Set(*this, [&](TweenRecord& r) {
        // Ignored once the delay is over; a negative delay becomes 0.
        if (!r.delayDone) r.delay = std::max(0.f, seconds);
    });
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    return Set(*this, [&](TweenRecord& r) {
        if (r.shape == detail::Shape::Sequence) return;  // sequences play once
        // Every negative count is stored as -1, the endless value, and 0 becomes 1.
        r.loops = loops < 0 ? -1 : std::max(1, loops);
        r.loopType = type;
    });
}

Tween Tween::SetRelative(bool relative) const {
    return Set(*this, [&](TweenRecord& r) {
        if (!r.started) r.relative = relative;
    });
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    return Set(*this, [&](TweenRecord& r) {
        if (!r.started && r.shape != detail::Shape::Sequence) r.speedBased = speedBased;
    });
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    return Set(*this, [&](TweenRecord& r) { r.unscaled = unscaledTime; });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return Set(*this, [&](TweenRecord& r) { r.autoKill = autoKill; });
}

Tween Tween::SetId(std::string_view id) const {
    return Set(*this, [&](TweenRecord& r) {
        r.hasId = true;
        // A record has one id, so a later SetId of either kind replaces it. KillById builds its
        // key with the same IdKey, which is what makes the two match.
        r.id = TweenManager::IdKey(id);
    });
}

Tween Tween::SetId(int id) const {
    return Set(*this, [&](TweenRecord& r) {
        r.hasId = true;
        r.id = TweenManager::IdKey(id);
    });
}

Tween Tween::SetLink(engine::Object& liveness) const {
    // Writes the record's single target handle, so target() resolves to this object from now on.
    return Set(*this, [&](TweenRecord& r) { r.target = liveness.handle(); });
}

Tween Tween::OnStart(Callback callback) const {
    // Each event has one slot: setting a callback again replaces the earlier one.
    return Set(*this, [&](TweenRecord& r) { r.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Callback callback) const {
    return Set(*this, [&](TweenRecord& r) { r.onUpdate = std::move(callback); });
}

Tween Tween::OnStepComplete(Callback callback) const {
    return Set(*this, [&](TweenRecord& r) { r.onStepComplete = std::move(callback); });
}

Tween Tween::OnComplete(Callback callback) const {
    return Set(*this, [&](TweenRecord& r) { r.onComplete = std::move(callback); });
}

Tween Tween::OnKill(Callback callback) const {
    return Set(*this, [&](TweenRecord& r) { r.onKill = std::move(callback); });
}

void Tween::Complete() const {
    if (TweenManager* m = TweenManager::Current()) m->Complete(*this);
}

void Tween::Kill(bool complete) const {
    if (TweenManager* m = TweenManager::Current()) m->Kill(*this, complete);
}

void Tween::Pause() const {
    Set(*this, [](TweenRecord& r) { r.paused = true; });
}

void Tween::Play() const {
    // Only clears the pause flag; a completed tween stays completed and needs Restart to run
    // again.
    Set(*this, [](TweenRecord& r) { r.paused = false; });
}

void Tween::Restart() const {
    if (TweenManager* m = TweenManager::Current()) m->Restart(*this);
}

int Kill(engine::Object& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target.handle(), complete) : 0;
}

int Complete(engine::Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->CompleteTarget(target.handle()) : 0;
}

int KillById(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillId(TweenManager::IdKey(id), complete) : 0;
}

int KillById(int id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillId(TweenManager::IdKey(id), complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillEverything(complete) : 0;
}

bool IsTweening(engine::Object& target) {
    TweenManager* m = TweenManager::Current();
    return m && m->HasTarget(target.handle());
}

}  // namespace tween
