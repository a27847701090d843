#pragma once
// GameEventBase: an event asset. Any code may raise it; listener components, code
// callbacks and stream subscribers hear it. A raise calls the listeners from the last
// registered to the first, then the callbacks the same way, then pushes one value into
// the event's stream, all before it returns. A listener or callback may remove itself
// or another while it is called; one not called yet is then skipped.
//
// Listeners and callbacks are registered at most once each. A registered listener that
// is an engine object (the listener components) is skipped if it was freed without
// removing itself. Raising allocates nothing.
#include <cstddef>

#include "engine/scene/Object.h"
#include "engine/scene/WalkList.h"
#include "game/framework/signalry/Action.h"
#include "game/framework/signalry/CallbackList.h"
#include "game/framework/signalry/IGameEventListener.h"
#include "game/framework/signalry/SignalryObject.h"
#include "rx/Observer.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace Signalry {

class GameEventBase : public SignalryObject {
public:
    virtual void Raise();
    virtual void AddListener(IGameEventListener& listener);
    virtual void RemoveListener(IGameEventListener& listener);
    // Drops the untyped listeners and callbacks (a typed event keeps its typed ones).
    virtual void RemoveAll();
    // The untyped stream: one value per untyped raise.
    virtual rx::Disposable Subscribe(rx::Observer<rx::Unit> observer);

    void AddListener(Action<> action) { _actions.Add(action); }
    void RemoveListener(Action<> action) { _actions.Remove(action); }

    rx::Observable<rx::Unit> AsObservable() const { return subject; }
    std::size_t listenerCount() const { return _listeners.size(); }
    std::size_t actionCount() const { return _actions.size(); }

protected:
    // The steps of a raise, for the typed events.
    void CallListeners();
    void CallActions() const { _actions.InvokeBackwards(); }
    void PushUnit() { subject.OnNext(rx::Unit{}); }

    // Shared by the typed listener list: an entry and the handle that says it is alive.
    template <class L>
    struct Registered {
        L* listener;
        engine::Handle owner;  // null for a listener that is not an engine object
        bool Alive() const { return owner.index == 0 || engine::Object::Resolve(owner) != nullptr; }
    };
    template <class L>
    static engine::Handle OwnerOf(L& listener) {
        auto* object = dynamic_cast<engine::Object*>(&listener);
        return object ? object->handle() : engine::Handle{};
    }
    // Listeners registered once each, called from the last registered to the first.
    template <class L>
    class Listeners {
    public:
        void Add(L& listener) {
            if (IndexOf(listener) == List::npos) list_.Add({&listener, OwnerOf(listener)});
        }
        // Only when present: removing one that is not there is no mistake here.
        void Remove(L& listener) {
            const std::size_t at = IndexOf(listener);
            if (at != List::npos) list_.Remove(at);
        }
        void Clear() { list_.Clear(); }
        std::size_t size() const { return list_.count(); }
        template <class... V>
        void Call(const V&... value) {
            list_.WalkBackwards([&](Registered<L> entry) {
                if (entry.Alive()) entry.listener->OnEventRaised(value...);
            });
        }

    private:
        using List = engine::WalkList<Registered<L>>;
        std::size_t IndexOf(const L& listener) const {
            return list_.Find([&listener](const Registered<L>& e) { return e.listener == &listener; });
        }
        List list_;
    };

private:
    Listeners<IGameEventListener> _listeners;
    CallbackList<> _actions;
    rx::Subject<rx::Unit> subject;
};

}  // namespace Signalry
