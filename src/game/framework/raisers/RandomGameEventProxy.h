#pragma once
// RandomGameEventProxy: while enabled, hears `gameEvent`; once `eventRepeatCount` raises
// have counted it down (each raise takes one off; with 0 or 1 every raise passes, with 3
// the third and every later one), it runs exactly one of the wired calls of its
// response, chosen at random, `delay` seconds later. Code callbacks of the response run
// each time. With `raiseOnce` it stops hearing the event at the first pass and its scene
// object is destroyed right after that one response has run.
#include "game/framework/signalry/GameEventBase.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::Callbacks {

class RandomGameEventProxy : public engine::Component {
public:
    float delay = 0.f;  // seconds of scaled game time
    bool raiseOnce = false;
    Signalry::GameEventBase* gameEvent = nullptr;
    Signalry::Response<> onGameEventTriggered;
    int eventRepeatCount = 0;  // raises still to wait for; never reset

    // Switches one wired call on at random (engine::Random), the rest off, and invokes.
    void RaiseRandomResponse();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    Signalry::Action<> Callback();
    void OnGameEvent();
    static void Fire(engine::Object& self, uint32_t token);

    bool finished_ = false;  // raiseOnce passed: destroy after the response
};

}  // namespace CorvelFramework::EventRaisers::Callbacks
