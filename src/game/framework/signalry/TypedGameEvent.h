#pragma once
// TypedGameEvent<T>: an event asset that carries a value. Raise(value) calls, each list
// from the last registered to the first: the typed listeners with the value, the untyped
// listeners, the typed callbacks with the value, the untyped callbacks; then it pushes
// the value into the typed stream (the untyped stream gets nothing). The untyped Raise()
// reaches only the untyped listeners, callbacks and stream.
#include <string>

#include "game/framework/signalry/GameEventBase.h"
#include "game/framework/signalry/ValueTypes.h"

namespace Signalry {

template <class T>
class TypedGameEvent : public GameEventBase {
public:
    using GameEventBase::AddListener;
    using GameEventBase::Raise;
    using GameEventBase::RemoveListener;
    using GameEventBase::Subscribe;

    virtual void Raise(const T& value) {
        _typedListeners.Call(value);
        CallListeners();
        _typedActions.InvokeBackwards(value);
        CallActions();
        subject.OnNext(value);
    }

    virtual void AddListener(ITypedGameEventListener<T>& listener) { _typedListeners.Add(listener); }
    virtual void RemoveListener(ITypedGameEventListener<T>& listener) { _typedListeners.Remove(listener); }
    // The typed stream: one value per typed raise.
    virtual rx::Disposable Subscribe(rx::Observer<T> observer) { return subject.Subscribe(std::move(observer)); }

    void AddListener(Action<T> action) { _typedActions.Add(action); }
    void RemoveListener(Action<T> action) { _typedActions.Remove(action); }

    rx::Observable<T> AsTypedObservable() const { return subject; }
    std::size_t typedListenerCount() const { return _typedListeners.size(); }
    std::size_t typedActionCount() const { return _typedActions.size(); }

    std::string ToString() const { return "GameEventBase<" + std::string(kValueType<T>.fullName) + ">"; }

    // For raising by hand while designing; no effect in play.
    T _debugValue{};

    void Fields(engine::FieldVisitor& v) override {
        SignalryObject::Fields(v);
        ValueField(v, "_debugValue", _debugValue);
    }

private:
    Listeners<ITypedGameEventListener<T>> _typedListeners;
    CallbackList<T> _typedActions;
    rx::Subject<T> subject;
};

// One event type per value type of the table (the data files name these).
using BoolGameEvent = TypedGameEvent<bool>;
using ByteGameEvent = TypedGameEvent<uint8_t>;
using SByteGameEvent = TypedGameEvent<int8_t>;
using ShortGameEvent = TypedGameEvent<int16_t>;
using UShortGameEvent = TypedGameEvent<uint16_t>;
using IntGameEvent = TypedGameEvent<int32_t>;
using UIntGameEvent = TypedGameEvent<uint32_t>;
using LongGameEvent = TypedGameEvent<int64_t>;
using ULongGameEvent = TypedGameEvent<uint64_t>;
using FloatGameEvent = TypedGameEvent<float>;
using DoubleGameEvent = TypedGameEvent<double>;
using CharGameEvent = TypedGameEvent<char16_t>;
using StringGameEvent = TypedGameEvent<std::string>;
using Vector2GameEvent = TypedGameEvent<engine::Vector2>;
using Vector3GameEvent = TypedGameEvent<engine::Vector3>;
using Vector4GameEvent = TypedGameEvent<engine::Vector4>;
using QuaternionGameEvent = TypedGameEvent<engine::Quaternion>;
using TransformGameEvent = TypedGameEvent<engine::Ref<engine::Transform>>;
using SceneObjectGameEvent = TypedGameEvent<engine::Ref<engine::SceneObject>>;
using ObjectGameEvent = TypedGameEvent<engine::Ref<engine::Object>>;

}  // namespace Signalry
