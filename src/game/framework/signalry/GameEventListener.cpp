/*
 * Turns each raise into a queued call: RaiseResponse hands the engine's queue this object and
 * Respond, which invokes the response when due.
 */
#include "game/framework/signalry/GameEventListener.h"

#include "game/framework/signalry/DelayedCalls.h"

namespace Signalry {

void GameEventListener::RaiseResponse() {
    DelayedCalls::Of(gameObject().engine()).Schedule(startDuration, *this, &Respond);
}

// The cast holds because RaiseResponse schedules Respond with *this as owner.
void GameEventListener::Respond(engine::Object& self, uint32_t) {
    static_cast<GameEventListener&>(self)._response.Invoke();
}

// Needs a non-null _event, which OnEnable checks. Leaving the earlier event first keeps one
// registration after _event changes.
void GameEventListener::Register() {
    if (_previouslyRegisteredEvent) _previouslyRegisteredEvent->RemoveListener(*this);
    _event->AddListener(*this);
    _previouslyRegisteredEvent = _event;
}

void GameEventListener::OnEnable() {
    if (_event) Register();
}

void GameEventListener::OnDisable() {
    if (_event) _event->RemoveListener(*this);
}

void GameEventListener::Fields(engine::FieldVisitor& v) {
    DebuggableGameEventListener::Fields(v);
    engine::Field(v, "startDuration", startDuration);
    engine::Field(v, "_event", _event);
    engine::Field(v, "_response", _response);
}

}  // namespace Signalry
