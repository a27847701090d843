#pragma once
// TypedVariable<T>: a variable asset of one value type. Setting Value stores
// SetValue(value) and then raises the variable, on every set: also when the value did not
// change, and also when the variable is read-only (which keeps the old value and warns).
// Numeric variables may clamp what they store to [min, max]; the other types ignore
// clamping. A clamped variable set to NaN, which lies in no range, keeps its value and
// warns (NaN can come from a computation, never from a file). Asset data:
//   {"type": "FloatVariable", "_value": 1.5, "_isClamped": true, "_minClampedValue": 0,
//    "_maxClampedValue": 10}
#include <any>
#include <cmath>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/log/Log.h"
#include "game/framework/signalry/BaseVariable.h"
#include "game/framework/signalry/ValueTypes.h"

namespace Signalry {

template <class T>
class TypedVariable : public BaseVariable {
public:
    T _value{};
    bool _readOnly = false;
    bool _raiseWarning = true;
    bool _isClamped = false;
    T _minClampedValue{};
    T _maxClampedValue{};

    const T& Value() const { return _value; }
    virtual void Value(const T& value) {
        _value = SetValue(value);
        Raise();
    }
    operator const T&() const { return _value; }

    // What setting `value` stores: the current value when read-only, else the value,
    // clamped when this variable clamps (and the current value for NaN then).
    virtual T SetValue(const T& value) {
        if (ReadOnly()) {
            RaiseReadonlyWarning();
            return _value;
        }
        if (Clampable() && IsClamped()) {
            if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(value)) {
                    if (_raiseWarning)
                        engine::Log::Warning("Tried to set NaN on " + name() + ", but value is clamped!");
                    return _value;
                }
            }
            return ClampValue(value);
        }
        return value;
    }
    virtual T SetValue(const TypedVariable<T>& other) { return SetValue(other.Value()); }

    virtual T MinClampValue() const {
        if (Clampable()) return _minClampedValue;
        return T{};
    }
    virtual T MaxClampValue() const {
        if (Clampable()) return _maxClampedValue;
        return T{};
    }
    virtual T ClampValue(const T& value) const {
        if constexpr (kClampable<T>) {
            if (value < MinClampValue()) return MinClampValue();
            if (value > MaxClampValue()) return MaxClampValue();
        }
        return value;
    }

    bool IsClamped() const override { return _isClamped; }
    bool Clampable() const override { return kClampable<T>; }
    bool ReadOnly() const override { return _readOnly; }
    const std::type_info& Type() const override { return typeid(T); }
    std::any BaseValue() const override { return _value; }
    void BaseValue(const std::any& value) override {
        if (const T* v = std::any_cast<T>(&value)) Value(*v);
    }

    void RaiseReadonlyWarning() const {
        if (ReadOnly() && _raiseWarning)
            engine::Log::Warning("Tried to set value on " + name() + ", but value is readonly!");
    }

    std::string ToString() const { return ValueText(_value); }

    void Fields(engine::FieldVisitor& v) override {
        SignalryObject::Fields(v);
        ValueField(v, "_value", _value);
        engine::Field(v, "_readOnly", _readOnly);
        engine::Field(v, "_raiseWarning", _raiseWarning);
        if constexpr (kClampable<T>) {
            engine::Field(v, "_isClamped", _isClamped);
            ValueField(v, "_minClampedValue", _minClampedValue);
            ValueField(v, "_maxClampedValue", _maxClampedValue);
        }
    }
};

using BoolVariable = TypedVariable<bool>;
using ByteVariable = TypedVariable<uint8_t>;
using SByteVariable = TypedVariable<int8_t>;
using ShortVariable = TypedVariable<int16_t>;
using UShortVariable = TypedVariable<uint16_t>;
using IntVariable = TypedVariable<int32_t>;
using UIntVariable = TypedVariable<uint32_t>;
using LongVariable = TypedVariable<int64_t>;
using ULongVariable = TypedVariable<uint64_t>;
using FloatVariable = TypedVariable<float>;
using DoubleVariable = TypedVariable<double>;
using CharVariable = TypedVariable<char16_t>;
using StringVariable = TypedVariable<std::string>;
using Vector2Variable = TypedVariable<engine::Vector2>;
using Vector3Variable = TypedVariable<engine::Vector3>;
using Vector4Variable = TypedVariable<engine::Vector4>;
using QuaternionVariable = TypedVariable<engine::Quaternion>;
using TransformVariable = TypedVariable<engine::Ref<engine::Transform>>;
using SceneObjectVariable = TypedVariable<engine::Ref<engine::SceneObject>>;
using ObjectVariable = TypedVariable<engine::Ref<engine::Object>>;
using ColorVariable = TypedVariable<engine::Color>;
using Color32Variable = TypedVariable<Color32>;
using AnimationCurveVariable = TypedVariable<AnimationCurve>;
using AudioClipVariable = TypedVariable<engine::AudioClip*>;

}  // namespace Signalry
