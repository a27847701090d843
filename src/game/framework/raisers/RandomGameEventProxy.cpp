/*
 * Counts raises of a game event and, once the count has run out, schedules Fire, which lets one
 * randomly picked wired call run. OnEnable and OnDisable add and remove the listener, and
 * finished_ carries the raiseOnce decision from OnGameEvent to Fire, which then destroys the scene
 * object.
 */
#include "game/framework/raisers/RandomGameEventProxy.h"

#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "game/framework/signalry/DelayedCalls.h"

namespace CorvelFramework::EventRaisers::Callbacks {

// Built anew for each use, so removal depends on two actions for the same method and object
// counting as equal.
Signalry::Action<> RandomGameEventProxy::Callback() {
    return Signalry::Action<>::Of<&RandomGameEventProxy::OnGameEvent>(*this);
}

void RandomGameEventProxy::OnEnable() {
    // finished_ keeps a disable and re-enable during the delay from subscribing again after a
    // raiseOnce pass.
    if (gameEvent && !finished_) gameEvent->AddListener(Callback());
}

void RandomGameEventProxy::OnDisable() {
    if (gameEvent) gameEvent->RemoveListener(Callback());
}

void RandomGameEventProxy::OnGameEvent() {
    // The counter keeps falling below zero, which is why later raises pass as well: from 2 it goes
    // 1 (wait), 0 (pass), -1 (pass).
    eventRepeatCount -= 1;
    if (eventRepeatCount > 0) return;
    Signalry::DelayedCalls::Of(gameObject().engine()).Schedule(delay, *this, &Fire);
    if (raiseOnce) {
        // The object goes once the scheduled response has run, so that response still comes.
        finished_ = true;
        if (gameEvent) gameEvent->RemoveListener(Callback());
    }
}

void RandomGameEventProxy::Fire(engine::Object& self, uint32_t) {
    auto& proxy = static_cast<RandomGameEventProxy&>(self);
    proxy.RaiseRandomResponse();
    if (proxy.finished_) proxy.gameObject().engine().Destroy(proxy.gameObject());
}

void RandomGameEventProxy::RaiseRandomResponse() {
    const int n = onGameEventTriggered.GetPersistentEventCount();
    const int chosen = engine::Random::Range(0, n);
    // Overwrites the state of each wired call, so states set beforehand are lost and the pick
    // stays switched on after the invoke. With n = 3 and chosen = 1 the states become off, on,
    // off.
    for (int i = 0; i < n; ++i) onGameEventTriggered.SetPersistentListenerState(i, i == chosen);
    onGameEventTriggered.Invoke();
}

void RandomGameEventProxy::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "delay", delay);
    engine::Field(v, "raiseOnce", raiseOnce);
    engine::Field(v, "gameEvent", gameEvent);
    engine::Field(v, "onGameEventTriggered", onGameEventTriggered);
    engine::Field(v, "eventRepeatCount", eventRepeatCount);
}

}  // namespace CorvelFramework::EventRaisers::Callbacks
