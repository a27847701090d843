#pragma once
// TypedReference<T>: a field that holds either a constant or a variable asset. It reads
// the constant when told to use it or when no variable is assigned, else the variable's
// value. Writing goes to the variable (which raises it) when one is assigned and the
// constant is not in use; otherwise the reference switches to its constant and stores
// the value there. In data:
//   "speed": {"_useConstant": true, "_constantValue": 4}
//   "speed": {"_useConstant": false, "_variable": {"asset": "PlayerSpeed"}}
#include <string>

#include "game/framework/signalry/BaseReference.h"
#include "game/framework/signalry/SceneVariable.h"
#include "game/framework/signalry/TypedVariable.h"

namespace Signalry {

template <class T, class V = TypedVariable<T>>
class TypedReference : public BaseReference {
public:
    bool _useConstant = false;
    T _constantValue{};
    V* _variable = nullptr;

    TypedReference() = default;
    TypedReference(const T& value) : _useConstant(true), _constantValue(value) {}

    const T& Value() const { return _useConstant || !_variable ? _constantValue : _variable->Value(); }
    void Value(const T& value) {
        if (!_useConstant && _variable) {
            _variable->Value(value);
        } else {
            _useConstant = true;
            _constantValue = value;
        }
    }
    operator const T&() const { return Value(); }

    bool IsValueDefined() const { return _useConstant || _variable; }
    // The variable is shared, not copied.
    TypedReference CreateCopy() const { return *this; }

    // Passed on to the variable's untyped listeners; nothing without a variable.
    void AddListener(IGameEventListener& listener) {
        if (_variable) _variable->AddListener(listener);
    }
    void RemoveListener(IGameEventListener& listener) {
        if (_variable) _variable->RemoveListener(listener);
    }
    void AddListener(Action<> action) {
        if (_variable) _variable->AddListener(action);
    }
    void RemoveListener(Action<> action) {
        if (_variable) _variable->RemoveListener(action);
    }

    std::string ToString() const { return ValueText(Value()); }

    void Fields(engine::FieldVisitor& v) {
        engine::Field(v, "_useConstant", _useConstant);
        ValueField(v, "_constantValue", _constantValue);
        engine::Field(v, "_variable", _variable);
    }
};

using BoolReference = TypedReference<bool>;
using ByteReference = TypedReference<uint8_t>;
using SByteReference = TypedReference<int8_t>;
using ShortReference = TypedReference<int16_t>;
using UShortReference = TypedReference<uint16_t>;
using IntReference = TypedReference<int32_t>;
using UIntReference = TypedReference<uint32_t>;
using LongReference = TypedReference<int64_t>;
using ULongReference = TypedReference<uint64_t>;
using FloatReference = TypedReference<float>;
using DoubleReference = TypedReference<double>;
using CharReference = TypedReference<char16_t>;
using StringReference = TypedReference<std::string>;
using Vector2Reference = TypedReference<engine::Vector2>;
using Vector3Reference = TypedReference<engine::Vector3>;
using Vector4Reference = TypedReference<engine::Vector4>;
using QuaternionReference = TypedReference<engine::Quaternion>;
using TransformReference = TypedReference<engine::Ref<engine::Transform>>;
using SceneObjectReference = TypedReference<engine::Ref<engine::SceneObject>>;
using ObjectReference = TypedReference<engine::Ref<engine::Object>>;
using ColorReference = TypedReference<engine::Color>;
using Color32Reference = TypedReference<Color32>;
using AnimationCurveReference = TypedReference<AnimationCurve>;
using AudioClipReference = TypedReference<engine::AudioClip*>;
using SceneReference = TypedReference<SceneInfo, SceneVariable>;

}  // namespace Signalry
