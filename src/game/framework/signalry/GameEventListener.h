#pragma once
// GameEventListener: a scene component that hears one event asset while it is enabled
// and answers every raise with its response, `startDuration` seconds later. A response
// never runs inside the raise, not even with no delay (it comes in a later frame); every
// raise schedules its own, in raise order; disabling the listener or raising again does
// not cancel one already scheduled. Scene data:
//   {"type": "GameEventListener", "startDuration": 0.5, "_event": {"asset": "OnLevelStart"},
//    "_response": {"calls": [...]}}
// Any event asset may be heard: a typed event or a variable answers its untyped raises.
#include "game/framework/signalry/DebuggableGameEventListener.h"
#include "game/framework/signalry/Response.h"

namespace Signalry {

class GameEventListener : public DebuggableGameEventListener, public IGameEventListener {
public:
    float startDuration = 0.f;  // seconds of scaled game time
    GameEventBase* _event = nullptr;
    Response<> _response;

    GameEventBase* GetGameEvent() const override { return _event; }
    Response<>& GetResponse() { return _response; }

    void OnEventRaised() override { RaiseResponse(); }
    // Schedules one response.
    void RaiseResponse();
    // Moves the registration to `_event`.
    void Register();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    static void Respond(engine::Object& self, uint32_t token);

    GameEventBase* _previouslyRegisteredEvent = nullptr;
};

}  // namespace Signalry
