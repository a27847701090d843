/*
 * Performs an untyped raise in three steps over the lists that registration fills; typed events
 * reuse the first two.
 */
#include "game/framework/signalry/GameEventBase.h"

namespace Signalry {

void GameEventBase::Raise() {
    CallListeners();
    CallActions();
    PushUnit();
}

void GameEventBase::CallListeners() { _listeners.Call(); }

void GameEventBase::AddListener(IGameEventListener& listener) { _listeners.Add(listener); }

void GameEventBase::RemoveListener(IGameEventListener& listener) { _listeners.Remove(listener); }

// Stream subscribers stay, since subject is not touched.
void GameEventBase::RemoveAll() {
    _listeners.Clear();
    _actions.Clear();
}

rx::Disposable GameEventBase::Subscribe(rx::Observer<rx::Unit> observer) {
    return subject.Subscribe(std::move(observer));
}

}  // namespace Signalry
