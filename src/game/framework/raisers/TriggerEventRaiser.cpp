/*
 * Turns a matching trigger contact into a delayed response. The collider waits in pending_ under a
 * token, and the token travels through DelayedCalls to Respond, which trades it back for the
 * collider.
 */
#include "game/framework/raisers/TriggerEventRaiser.h"

#include "engine/log/Log.h"
#include "game/framework/signalry/DelayedCalls.h"

namespace CorvelFramework::EventRaisers::TriggerEventRaisers {

void TriggerEventRaiser::RaiseIfTagMatches(engine::Collider& other) {
    if (!isEnable || !other.gameObject().CompareTag(tag)) return;
    // Built here because FullTypeName is pure virtual and cannot be called while the base is being
    // constructed.
    if (message_.empty()) message_ = "[TriggerEventRaiser]: " + std::string(FullTypeName());
    engine::Log::Info(message_);
    Signalry::DelayedCalls::Of(gameObject().engine()).Schedule(startDuration, *this, &Respond,
                                               pending_.Put(engine::Ref<engine::Collider>(&other)));
}

void TriggerEventRaiser::Respond(engine::Object& self, uint32_t token) {
    // The cast holds because RaiseIfTagMatches schedules Respond only with *this as owner.
    auto& raiser = static_cast<TriggerEventRaiser&>(self);
    engine::Collider* other = raiser.pending_.Take(token).Get();
    raiser.onHappened.Invoke(other);
}

void TriggerEventRaiser::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "isEnable", isEnable);
    engine::Field(v, "startDuration", startDuration);
    engine::Field(v, "onHappened", onHappened);
    engine::Field(v, "tag", tag);
}

}  // namespace CorvelFramework::EventRaisers::TriggerEventRaisers
