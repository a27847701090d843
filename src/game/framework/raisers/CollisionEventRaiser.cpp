/*
 * Turns a contact with a matching tag into a delayed response. RaiseIfTagMatches filters, logs,
 * stores the contact in pending_ and schedules Respond with the token that Put returns; Respond
 * trades the token back for that contact and invokes onHappened.
 */
#include "game/framework/raisers/CollisionEventRaiser.h"

#include "engine/log/Log.h"
#include "game/framework/signalry/DelayedCalls.h"

namespace CorvelFramework::EventRaisers::CollisionEventRaisers {

void CollisionEventRaiser::RaiseIfTagMatches(const engine::Collision& other) {
    // isEnable is tested here and not in Respond, so DisableEvent does not cancel a response that
    // is already scheduled.
    if (!isEnable || !other.gameObject().CompareTag(tag)) return;
    // Built at the first matching contact and reused by later ones.
    if (message_.empty()) message_ = "[CollisionEventRaiser]: " + std::string(FullTypeName());
    engine::Log::Info(message_);
    Kept kept{&other.collider(), other.rigidbody(), other.relativeVelocity(), other.point()};
    Signalry::DelayedCalls::Of(gameObject().engine()).Schedule(startDuration, *this, &Respond, pending_.Put(kept));
}

void CollisionEventRaiser::Respond(engine::Object& self, uint32_t token) {
    auto& raiser = static_cast<CollisionEventRaiser&>(self);
    const Kept kept = raiser.pending_.Take(token);
    engine::Collider* collider = kept.collider.Get();
    // The record needs a live collider by reference, so without one there is nothing to build; a
    // missing rigidbody is passed on as null.
    if (!collider) {
        raiser.onHappened.Invoke(nullptr);
        return;
    }
    // The record lives on this stack frame, so a listener must not keep the pointer after Invoke
    // returns.
    const engine::Collision record(*collider, kept.rigidbody.Get(), kept.relativeVelocity, kept.point);
    raiser.onHappened.Invoke(&record);
}

void CollisionEventRaiser::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "isEnable", isEnable);
    engine::Field(v, "startDuration", startDuration);
    engine::Field(v, "onHappened", onHappened);
    engine::Field(v, "tag", tag);
}

}  // namespace CorvelFramework::EventRaisers::CollisionEventRaisers
