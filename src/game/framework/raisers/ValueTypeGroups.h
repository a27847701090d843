#pragma once
// The value types for data files in groups, each group instantiated in a file of its own
// (Register*ValueTypes.cpp, definitions in ValueTypeRegistration.h): in one file they
// were the slowest step of the build, and apart the groups compile in parallel. Events
// registers the typed events and listeners of a group, Stores its variables and
// collections; the store-only value types have no events.
#include <string>
#include <type_traits>

#include "game/framework/signalry/ValueTypes.h"

namespace data {
class ComponentRegistry;
}
namespace Signalry {
class MethodRegistry;
}

namespace FrameworkRegistration {

enum class Families { Events, Stores };

template <class List>
struct ValueTypeGroup {
    static void RegisterTypes(data::ComponentRegistry& registry, Families families);
    static void RegisterMethods(Signalry::MethodRegistry& methods, Families families);
};

// The groups, which together are exactly the event value types, in their order.
using SmallIntegerValueTypes = Signalry::TypeList<bool, uint8_t, int8_t, int16_t, uint16_t>;
using IntegerValueTypes = Signalry::TypeList<int32_t, uint32_t, int64_t, uint64_t>;
using FloatAndTextValueTypes = Signalry::TypeList<float, double, char16_t, std::string>;
using VectorValueTypes = Signalry::TypeList<engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion>;
using ReferenceValueTypes = Signalry::TypeList<engine::Ref<engine::Transform>, engine::Ref<engine::SceneObject>,
                                               engine::Ref<engine::Object>>;

template <class... Lists>
struct Concat;
template <class... Ts>
struct Concat<Signalry::TypeList<Ts...>> {
    using type = Signalry::TypeList<Ts...>;
};
template <class... As, class... Bs, class... Rest>
struct Concat<Signalry::TypeList<As...>, Signalry::TypeList<Bs...>, Rest...>
    : Concat<Signalry::TypeList<As..., Bs...>, Rest...> {};
static_assert(std::is_same_v<typename Concat<SmallIntegerValueTypes, IntegerValueTypes, FloatAndTextValueTypes,
                                             VectorValueTypes, ReferenceValueTypes>::type,
                             Signalry::EventValueTypes>,
              "the groups must list every event value type once, in order");

extern template struct ValueTypeGroup<SmallIntegerValueTypes>;
extern template struct ValueTypeGroup<IntegerValueTypes>;
extern template struct ValueTypeGroup<FloatAndTextValueTypes>;
extern template struct ValueTypeGroup<VectorValueTypes>;
extern template struct ValueTypeGroup<ReferenceValueTypes>;
extern template struct ValueTypeGroup<Signalry::StoreOnlyValueTypes>;

// Several groups as one: each call goes through the groups in order.
template <class... Lists>
struct ValueTypeGroups {
    static void RegisterTypes(data::ComponentRegistry& registry, Families families) {
        (ValueTypeGroup<Lists>::RegisterTypes(registry, families), ...);
    }
    static void RegisterMethods(Signalry::MethodRegistry& methods, Families families) {
        (ValueTypeGroup<Lists>::RegisterMethods(methods, families), ...);
    }
};
using EventValueGroups = ValueTypeGroups<SmallIntegerValueTypes, IntegerValueTypes, FloatAndTextValueTypes,
                                         VectorValueTypes, ReferenceValueTypes>;
using StoreOnlyValueGroup = ValueTypeGroup<Signalry::StoreOnlyValueTypes>;

}  // namespace FrameworkRegistration
