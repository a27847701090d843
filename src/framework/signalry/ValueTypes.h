#pragma once
// ValueTypes: the value types the Signalry families come in, in one table, and what the
// families need to know of each: the class-name prefix ("Float" for FloatGameEvent,
// FloatVariable ...), the type's full name as text, whether a variable of it clamps,
// how a value is read from and written to data, and its text.
//
// Scene things are held as weak references (engine::Ref), so a value kept across frames
// (a delayed response, a variable) reads empty once its target is gone. Sound clips are
// assets and held as plain pointers.
//
// Data: the field visitor knows int and float only, so the narrow integers travel as int
// and are clamped into their range on reading; unsigned 32-bit, 64-bit integers and
// doubles also travel as int or float, which limits what a data file can state for them
// (code may set any value).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/signalry/AnimationCurve.h"
#include "framework/signalry/Color32.h"
#include "framework/signalry/SceneInfo.h"

namespace Signalry {

template <class... Ts>
struct TypeList {};

// Specialised for every value type below.
template <class T>
struct ValueType;

template <> struct ValueType<bool> { static constexpr std::string_view prefix = "Bool", fullName = "bool"; static constexpr bool clampable = false; };
template <> struct ValueType<uint8_t> { static constexpr std::string_view prefix = "Byte", fullName = "uint8_t"; static constexpr bool clampable = true; };
template <> struct ValueType<int8_t> { static constexpr std::string_view prefix = "SByte", fullName = "int8_t"; static constexpr bool clampable = true; };
template <> struct ValueType<int16_t> { static constexpr std::string_view prefix = "Short", fullName = "int16_t"; static constexpr bool clampable = true; };
template <> struct ValueType<uint16_t> { static constexpr std::string_view prefix = "UShort", fullName = "uint16_t"; static constexpr bool clampable = true; };
template <> struct ValueType<int32_t> { static constexpr std::string_view prefix = "Int", fullName = "int32_t"; static constexpr bool clampable = true; };
template <> struct ValueType<uint32_t> { static constexpr std::string_view prefix = "UInt", fullName = "uint32_t"; static constexpr bool clampable = true; };
template <> struct ValueType<int64_t> { static constexpr std::string_view prefix = "Long", fullName = "int64_t"; static constexpr bool clampable = true; };
template <> struct ValueType<uint64_t> { static constexpr std::string_view prefix = "ULong", fullName = "uint64_t"; static constexpr bool clampable = true; };
template <> struct ValueType<float> { static constexpr std::string_view prefix = "Float", fullName = "float"; static constexpr bool clampable = true; };
template <> struct ValueType<double> { static constexpr std::string_view prefix = "Double", fullName = "double"; static constexpr bool clampable = true; };
template <> struct ValueType<char16_t> { static constexpr std::string_view prefix = "Char", fullName = "char16_t"; static constexpr bool clampable = false; };
template <> struct ValueType<std::string> { static constexpr std::string_view prefix = "String", fullName = "std::string"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Vector2> { static constexpr std::string_view prefix = "Vector2", fullName = "engine::Vector2"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Vector3> { static constexpr std::string_view prefix = "Vector3", fullName = "engine::Vector3"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Vector4> { static constexpr std::string_view prefix = "Vector4", fullName = "engine::Vector4"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Quaternion> { static constexpr std::string_view prefix = "Quaternion", fullName = "engine::Quaternion"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Ref<engine::Transform>> { static constexpr std::string_view prefix = "Transform", fullName = "engine::Transform"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Ref<engine::SceneObject>> { static constexpr std::string_view prefix = "SceneObject", fullName = "engine::SceneObject"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Ref<engine::Object>> { static constexpr std::string_view prefix = "Object", fullName = "engine::Object"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::Color> { static constexpr std::string_view prefix = "Color", fullName = "engine::Color"; static constexpr bool clampable = false; };
template <> struct ValueType<Color32> { static constexpr std::string_view prefix = "Color32", fullName = "Signalry::Color32"; static constexpr bool clampable = false; };
template <> struct ValueType<AnimationCurve> { static constexpr std::string_view prefix = "AnimationCurve", fullName = "Signalry::AnimationCurve"; static constexpr bool clampable = false; };
template <> struct ValueType<engine::AudioClip*> { static constexpr std::string_view prefix = "AudioClip", fullName = "engine::AudioClip"; static constexpr bool clampable = false; };
template <> struct ValueType<SceneInfo> { static constexpr std::string_view prefix = "Scene", fullName = "Signalry::SceneInfo"; static constexpr bool clampable = false; };

// All six families: events, listeners, responses, variables, references, collections.
using EventValueTypes =
    TypeList<bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double, char16_t,
             std::string, engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion,
             engine::Ref<engine::Transform>, engine::Ref<engine::SceneObject>, engine::Ref<engine::Object>>;
// Variables, references and collections only (Scene has its own read-only variable).
using StoreOnlyValueTypes = TypeList<engine::Color, Color32, AnimationCurve, engine::AudioClip*, SceneInfo>;

template <class T>
inline constexpr bool kClampable = ValueType<T>::clampable;

// Calls f.template operator()<T>() for every type of the list, in order.
template <class... Ts, class F>
void ForEachValueType(TypeList<Ts...>, F&& f) {
    (f.template operator()<Ts>(), ...);
}

namespace detail {

template <class T>
inline constexpr bool kIntViaInt = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int>;
// The part of T's range a data file can state through an int.
template <class T>
inline constexpr int64_t kDataLo = std::is_signed_v<T> ? std::max<int64_t>(std::numeric_limits<T>::min(), INT32_MIN) : 0;
template <class T>
inline constexpr int64_t kDataHi = sizeof(T) < 4 ? static_cast<int64_t>(std::numeric_limits<T>::max()) : INT32_MAX;

}  // namespace detail

// Reads or writes one value of any table type under `name`.
template <class T>
void ValueField(engine::FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (detail::kIntViaInt<T>) {
        constexpr int64_t lo = detail::kDataLo<T>, hi = detail::kDataHi<T>;
        int raw = 0;
        if (value > static_cast<T>(hi)) raw = static_cast<int>(hi);
        else if (std::is_signed_v<T> && static_cast<int64_t>(value) < lo) raw = static_cast<int>(lo);
        else raw = static_cast<int>(value);
        const int before = raw;
        engine::Field(v, name, raw);
        // Unchanged (a writer, or the field absent): keep the full value, which may lie
        // beyond what an int states.
        if (raw != before) value = static_cast<T>(std::clamp<int64_t>(raw, lo, hi));
    } else if constexpr (std::is_same_v<T, double>) {
        float raw = static_cast<float>(value);
        const float before = raw;
        engine::Field(v, name, raw);
        if (raw != before) value = raw;
    } else if constexpr (std::is_same_v<T, Color32>) {
        VisitColor32(v, name, value);
    } else {
        engine::Field(v, name, value);
    }
}

// A list of table values as a data field (a plain vector field would need every element
// type to be one the visitor knows).
template <class T>
class ValueListField final : public engine::ListField {
public:
    explicit ValueListField(std::vector<T>& items) : items_(items) {}
    std::size_t Size() const override { return items_.size(); }
    void Resize(std::size_t n) override { items_.resize(n); }
    void VisitElement(std::size_t i, engine::FieldVisitor& v) override {
        T item = items_[i];  // a copy: std::vector<bool> has no element to refer to
        ValueField(v, std::string_view{}, item);
        items_[i] = std::move(item);
    }

private:
    std::vector<T>& items_;
};

// The value's text, for ToString(): numbers in plain decimal (floats in their shortest
// round-tripping form), booleans "true"/"false", vectors "(x, y, z)", scene things by
// name, "null" for an empty reference.
std::string ValueText(bool value);
std::string ValueText(int64_t value);
std::string ValueText(uint64_t value);
inline std::string ValueText(uint8_t value) { return ValueText(static_cast<uint64_t>(value)); }
inline std::string ValueText(uint16_t value) { return ValueText(static_cast<uint64_t>(value)); }
inline std::string ValueText(uint32_t value) { return ValueText(static_cast<uint64_t>(value)); }
inline std::string ValueText(int8_t value) { return ValueText(static_cast<int64_t>(value)); }
inline std::string ValueText(int16_t value) { return ValueText(static_cast<int64_t>(value)); }
inline std::string ValueText(int32_t value) { return ValueText(static_cast<int64_t>(value)); }
std::string ValueText(float value);
std::string ValueText(double value);
std::string ValueText(char16_t value);
std::string ValueText(const std::string& value);
std::string ValueText(engine::Vector2 value);
std::string ValueText(engine::Vector3 value);
std::string ValueText(engine::Vector4 value);
std::string ValueText(engine::Quaternion value);
std::string ValueText(engine::Color value);
std::string ValueText(Color32 value);
std::string ValueText(const AnimationCurve& value);
std::string ValueText(const engine::AudioClip* value);
std::string ValueText(const SceneInfo& value);
std::string ValueText(const engine::Object* value);
template <class T>
std::string ValueText(const engine::Ref<T>& value) {
    return ValueText(static_cast<const engine::Object*>(value.Get()));
}

}  // namespace Signalry
