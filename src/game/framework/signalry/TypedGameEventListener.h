/*
 * Carries a raised value across the delay between a typed event and its responses. RaiseResponse
 * stores the value in pending_ and schedules Respond with the slot index as token; Respond takes
 * the value back and invokes both responses. Registration follows enabling and disabling, while
 * calls already scheduled run on regardless. The aliases at the end fix one listener and one
 * response type per value type.
 */
#pragma once
// TypedGameEventListener<T>: the listener of a typed event. Each typed raise schedules,
// `startDuration` seconds later, `_response` with the value and then `response` with the
// same value. Untyped raises of the event do not reach it. Otherwise as GameEventListener.
// Scene data:
//   {"type": "FloatGameEventListener", "_event": {"asset": "OnCurrencyChanged"},
//    "_response": {"calls": [...]}, "response": {"calls": [...]}}
#include <string>

#include "game/framework/signalry/DebuggableGameEventListener.h"
#include "game/framework/signalry/DelayedCalls.h"
#include "game/framework/signalry/PendingValues.h"
#include "game/framework/signalry/Response.h"
#include "game/framework/signalry/TypedGameEvent.h"

namespace Signalry {

// The class implements only the typed listener interface, so the event's untyped listener list
// cannot hold it.
template <class T>
class TypedGameEventListener : public DebuggableGameEventListener, public ITypedGameEventListener<T> {
public:
    float startDuration = 0.f;  // seconds of scaled game time
    TypedGameEvent<T>* _event = nullptr;
    T _debugValue{};  // for raising by hand while designing
    Response<T> _response;
    Response<T> response;

    GameEventBase* GetGameEvent() const override { return _event; }
    Response<T>& GetResponse() { return _response; }

    void OnEventRaised(const T& value) override { RaiseResponse(value); }
    // Callable directly as well as through a raise; it checks neither registration nor whether the
    // listener is enabled.
    void RaiseResponse(const T& value) {
        // Each call gets its own slot, so overlapping raises keep separate values: three raises
        // before the first fires use tokens 0, 1 and 2 in a fresh listener, and once token 0 has
        // fired the next raise reuses slot 0.
        DelayedCalls::Of(gameObject().engine()).Schedule(startDuration, *this, &Respond, pending_.Put(value));
    }
    // A subclass that overrides this replaces the invocation of `response`; `_response` has
    // already run by then.
    virtual void OnResponse(const T& value) { response.Invoke(value); }

    // Dereferences _event unchecked, so it must be set before a direct call. Calling again with
    // the same event removes and re-adds the listener, which puts it last in the list and
    // therefore first to be called.
    void Register() {
        if (_previouslyRegisteredEvent) _previouslyRegisteredEvent->RemoveListener(*this);
        _event->AddListener(*this);
        _previouslyRegisteredEvent = _event;
    }

    void OnEnable() override {
        if (_event) Register();
    }
    void OnDisable() override {
        if (_event) _event->RemoveListener(*this);
    }

    void Fields(engine::FieldVisitor& v) override {
        // The base reads its own fields first, so its data keys keep working here.
        DebuggableGameEventListener::Fields(v);
        engine::Field(v, "startDuration", startDuration);
        engine::Field(v, "_event", _event);
        ValueField(v, "_debugValue", _debugValue);
        // The two keys differ only by the underscore and fill separate responses.
        engine::Field(v, "_response", _response);
        engine::Field(v, "response", response);
    }

private:
    // Must run exactly once per scheduled token, because Take frees the slot and a second Take
    // would list it as free twice.
    static void Respond(engine::Object& self, uint32_t token) {
        auto& listener = static_cast<TypedGameEventListener&>(self);
        // The value is moved into a local before anything is invoked. A response may raise the
        // event again, which can reuse this slot or grow the storage, and both responses must
        // still see the original value.
        const T value = listener.pending_.Take(token);
        listener._response.Invoke(value);
        listener.OnResponse(value);
    }

    // Remembers where Register last added this listener, so that a changed _event does not leave
    // it registered with both.
    TypedGameEvent<T>* _previouslyRegisteredEvent = nullptr;
    // Values waiting for their delayed calls. They live in the listener, so when it is destroyed
    // they go with it, and the queue drops the calls that would have taken them.
    PendingValues<T> pending_;
};

using BoolGameEventListener = TypedGameEventListener<bool>;
using ByteGameEventListener = TypedGameEventListener<uint8_t>;
using SByteGameEventListener = TypedGameEventListener<int8_t>;
using ShortGameEventListener = TypedGameEventListener<int16_t>;
using UShortGameEventListener = TypedGameEventListener<uint16_t>;
using IntGameEventListener = TypedGameEventListener<int32_t>;
using UIntGameEventListener = TypedGameEventListener<uint32_t>;
using LongGameEventListener = TypedGameEventListener<int64_t>;
using ULongGameEventListener = TypedGameEventListener<uint64_t>;
using FloatGameEventListener = TypedGameEventListener<float>;
using DoubleGameEventListener = TypedGameEventListener<double>;
using CharGameEventListener = TypedGameEventListener<char16_t>;
using StringGameEventListener = TypedGameEventListener<std::string>;
using Vector2GameEventListener = TypedGameEventListener<engine::Vector2>;
using Vector3GameEventListener = TypedGameEventListener<engine::Vector3>;
using Vector4GameEventListener = TypedGameEventListener<engine::Vector4>;
using QuaternionGameEventListener = TypedGameEventListener<engine::Quaternion>;
using TransformGameEventListener = TypedGameEventListener<engine::Ref<engine::Transform>>;
using SceneObjectGameEventListener = TypedGameEventListener<engine::Ref<engine::SceneObject>>;
using ObjectGameEventListener = TypedGameEventListener<engine::Ref<engine::Object>>;

// The typed responses, one per value type: what a typed listener invokes.
using BoolResponseEvent = Response<bool>;
using ByteResponseEvent = Response<uint8_t>;
using SByteResponseEvent = Response<int8_t>;
using ShortResponseEvent = Response<int16_t>;
using UShortResponseEvent = Response<uint16_t>;
using IntResponseEvent = Response<int32_t>;
using UIntResponseEvent = Response<uint32_t>;
using LongResponseEvent = Response<int64_t>;
using ULongResponseEvent = Response<uint64_t>;
using FloatResponseEvent = Response<float>;
using DoubleResponseEvent = Response<double>;
using CharResponseEvent = Response<char16_t>;
using StringResponseEvent = Response<std::string>;
using Vector2ResponseEvent = Response<engine::Vector2>;
using Vector3ResponseEvent = Response<engine::Vector3>;
using Vector4ResponseEvent = Response<engine::Vector4>;
using QuaternionResponseEvent = Response<engine::Quaternion>;
using TransformResponseEvent = Response<engine::Ref<engine::Transform>>;
using SceneObjectResponseEvent = Response<engine::Ref<engine::SceneObject>>;
using ObjectResponseEvent = Response<engine::Ref<engine::Object>>;

}  // namespace Signalry
