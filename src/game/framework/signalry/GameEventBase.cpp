#include "game/framework/signalry/GameEventBase.h"

#include <algorithm>

namespace Signalry {

void GameEventBase::Raise() {
    CallListeners();
    CallActions();
    PushUnit();
}

void GameEventBase::CallListeners() {
    for (std::size_t i = _listeners.size(); i-- > 0;) {
        if (i >= _listeners.size()) continue;  // the one just called removed several
        const Registered<IGameEventListener> entry = _listeners[i];
        if (entry.Alive()) entry.listener->OnEventRaised();
    }
}

void GameEventBase::AddListener(IGameEventListener& listener) {
    for (const auto& e : _listeners)
        if (e.listener == &listener) return;
    _listeners.push_back({&listener, OwnerOf(listener)});
}

void GameEventBase::RemoveListener(IGameEventListener& listener) {
    auto at = std::find_if(_listeners.begin(), _listeners.end(),
                           [&](const auto& e) { return e.listener == &listener; });
    if (at != _listeners.end()) _listeners.erase(at);
}

void GameEventBase::RemoveAll() {
    _listeners.clear();
    _actions.Clear();
}

rx::Disposable GameEventBase::Subscribe(rx::Observer<rx::Unit> observer) {
    return subject.Subscribe(std::move(observer));
}

}  // namespace Signalry
