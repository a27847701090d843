/*
 * Runs the clock of an effect through two flags: emitting_ while particles are released, and
 * playing_ until the last of them has died. Play, Stop and Clear apply their Self method to this
 * system and, on request, to those below it. Update advances elapsed_, wraps or ends emission, and
 * calls Finish once elapsed_ reaches aliveUntil_, which has meaning only after emission ends.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

template <class F>
void VisitChildren(const Transform& t, F& f) {
    for (Transform* child : t.children()) {
        // An inactive child hides its whole subtree; an active one without a particle system is
        // still searched below.
        if (!child->gameObject().activeInHierarchy()) continue;
        if (auto* ps = child->gameObject().GetComponent<ParticleSystem>()) f(*ps);
        VisitChildren(*child, f);
    }
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    f(*this);
    if (withChildren) VisitChildren(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.StopSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    // Counts even when the system is already emitting and nothing restarts.
    ++playCount_;
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.f;
}

void ParticleSystem::StopSelf() {
    // A second Stop must not push aliveUntil_ later. Stopping at 0.4 with a lifetime of 2 sets it
    // to 2.4.
    if (!emitting_) return;
    emitting_ = false;
    aliveUntil_ = elapsed_ + startLifetime;
}

void ParticleSystem::ClearSelf() {
    if (!emitting_) aliveUntil_ = elapsed_;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();  // each system of an effect plays itself
}

// Resets without running the stop action, so switching an object off early does not trigger
// Destroy.
void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    elapsed_ = 0.f;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const TimeState& clock = gameObject().engine().time();
    elapsed_ += useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    if (emitting_ && elapsed_ >= duration) {
        // A zero duration would make the subtraction loop endless, so it counts as a single cycle.
        // Otherwise the overshoot is kept: 2.3 with a duration of 1 becomes 0.3.
        if (loop && duration > 0.f) {
            while (elapsed_ >= duration) elapsed_ -= duration;
        } else {
            emitting_ = false;
            // Counts from duration, not elapsed_, so a long frame does not prolong the effect;
            // with no lifetime the check below finishes it in this same update.
            aliveUntil_ = duration + startLifetime;
        }
    }
    if (!emitting_ && elapsed_ >= aliveUntil_) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action, so later updates return early and the action runs once per play.
    playing_ = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: gameObject().engine().Destroy(gameObject()); break;
    }
}

void ParticleSystem::Fields(FieldVisitor& v) {
    Field(v, "duration", duration);
    Field(v, "loop", loop);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "startLifetime", startLifetime);
    Field(v, "startSpeed", startSpeed);
    Field(v, "startSize", startSize);
    Field(v, "startColor", startColor);
    Field(v, "emissionRate", emissionRate);
    Field(v, "burstCount", burstCount);
    Field(v, "maxParticles", maxParticles);
    Field(v, "useUnscaledTime", useUnscaledTime);
    Field(v, "stopAction", stopAction);
}

}  // namespace engine
