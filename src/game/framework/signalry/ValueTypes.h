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
// Data: integers and doubles are read and written exactly; an integer outside its
// type's range (a byte given 300) is a load error, as for every field.
#include <cstdint>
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
#include "game/framework/signalry/AnimationCurve.h"
#include "game/framework/signalry/Color32.h"
#include "game/framework/signalry/SceneInfo.h"

namespace Signalry {

template <class... Ts>
struct TypeList {};

struct ValueTypeInfo {
    std::string_view prefix;    // of the class names: "Float" for FloatGameEvent, FloatVariable ...
    std::string_view fullName;  // the type's name in texts such as "GameEventBase<float>"
    bool clampable;             // whether a variable of it clamps to its bounds
};

namespace detail {
template <class T>
consteval ValueTypeInfo NotAValueType() {
    static_assert(sizeof(T) == 0, "not a value type of the Signalry families");
    return {};
}
}  // namespace detail

template <class T>
inline constexpr ValueTypeInfo kValueType = detail::NotAValueType<T>();

template <> inline constexpr ValueTypeInfo kValueType<bool>{"Bool", "bool", false};
template <> inline constexpr ValueTypeInfo kValueType<uint8_t>{"Byte", "uint8_t", true};
template <> inline constexpr ValueTypeInfo kValueType<int8_t>{"SByte", "int8_t", true};
template <> inline constexpr ValueTypeInfo kValueType<int16_t>{"Short", "int16_t", true};
template <> inline constexpr ValueTypeInfo kValueType<uint16_t>{"UShort", "uint16_t", true};
template <> inline constexpr ValueTypeInfo kValueType<int32_t>{"Int", "int32_t", true};
template <> inline constexpr ValueTypeInfo kValueType<uint32_t>{"UInt", "uint32_t", true};
template <> inline constexpr ValueTypeInfo kValueType<int64_t>{"Long", "int64_t", true};
template <> inline constexpr ValueTypeInfo kValueType<uint64_t>{"ULong", "uint64_t", true};
template <> inline constexpr ValueTypeInfo kValueType<float>{"Float", "float", true};
template <> inline constexpr ValueTypeInfo kValueType<double>{"Double", "double", true};
template <> inline constexpr ValueTypeInfo kValueType<char16_t>{"Char", "char16_t", false};
template <> inline constexpr ValueTypeInfo kValueType<std::string>{"String", "std::string", false};
template <> inline constexpr ValueTypeInfo kValueType<engine::Vector2>{"Vector2", "engine::Vector2", false};
template <> inline constexpr ValueTypeInfo kValueType<engine::Vector3>{"Vector3", "engine::Vector3", false};
template <> inline constexpr ValueTypeInfo kValueType<engine::Vector4>{"Vector4", "engine::Vector4", false};
template <> inline constexpr ValueTypeInfo kValueType<engine::Quaternion>{"Quaternion", "engine::Quaternion", false};
template <>
inline constexpr ValueTypeInfo kValueType<engine::Ref<engine::Transform>>{"Transform", "engine::Transform", false};
template <>
inline constexpr ValueTypeInfo kValueType<engine::Ref<engine::SceneObject>>{"SceneObject", "engine::SceneObject",
                                                                           false};
template <> inline constexpr ValueTypeInfo kValueType<engine::Ref<engine::Object>>{"Object", "engine::Object", false};
template <> inline constexpr ValueTypeInfo kValueType<engine::Color>{"Color", "engine::Color", false};
template <> inline constexpr ValueTypeInfo kValueType<Color32>{"Color32", "Signalry::Color32", false};
template <>
inline constexpr ValueTypeInfo kValueType<AnimationCurve>{"AnimationCurve", "Signalry::AnimationCurve", false};
template <> inline constexpr ValueTypeInfo kValueType<engine::AudioClip*>{"AudioClip", "engine::AudioClip", false};
template <> inline constexpr ValueTypeInfo kValueType<SceneInfo>{"Scene", "Signalry::SceneInfo", false};

// All six families: events, listeners, responses, variables, references, collections.
using EventValueTypes =
    TypeList<bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double, char16_t,
             std::string, engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion,
             engine::Ref<engine::Transform>, engine::Ref<engine::SceneObject>, engine::Ref<engine::Object>>;
// Variables, references and collections only (Scene has its own read-only variable).
using StoreOnlyValueTypes = TypeList<engine::Color, Color32, AnimationCurve, engine::AudioClip*, SceneInfo>;

template <class T>
inline constexpr bool kClampable = kValueType<T>.clampable;

// Calls f.template operator()<T>() for every type of the list, in order.
template <class... Ts, class F>
void ForEachValueType(TypeList<Ts...>, F&& f) {
    (f.template operator()<Ts>(), ...);
}

// Reads or writes one value of any table type under `name`.
template <class T>
void ValueField(engine::FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, Color32>) {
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
