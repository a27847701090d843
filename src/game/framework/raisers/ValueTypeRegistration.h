#pragma once
// The value-type families for data files (variables, collections, typed events and
// listeners, and their entry points) as templates over a list of value types. Each group
// of types below is instantiated in a file of its own (Register*ValueTypes.cpp): in one
// file they were the slowest step of the build, and apart the groups compile in parallel.
// Included by those files only; RegisterFrameworkTypes calls them through
// ValueTypeGroups.h.
#include <string>
#include <string_view>
#include <type_traits>

#include "data/ComponentRegistry.h"
#include "game/framework/raisers/ValueTypeGroups.h"
#include "game/framework/signalry/Collection.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/framework/signalry/SceneVariable.h"
#include "game/framework/signalry/TypedGameEvent.h"
#include "game/framework/signalry/TypedGameEventListener.h"
#include "game/framework/signalry/TypedVariable.h"
#include "game/framework/signalry/ValueTypes.h"

namespace FrameworkRegistration {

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

template <class T>
using VariableOf = std::conditional_t<std::is_same_v<T, Signalry::SceneInfo>, Signalry::SceneVariable,
                                      Signalry::TypedVariable<T>>;

template <class T>
std::string Named(std::string_view family) {
    return std::string(Signalry::kValueType<T>.prefix) + std::string(family);
}

// Variables and collections, for every value type.
struct StoreTypes {
    data::ComponentRegistry* registry;
    template <class T>
    void operator()() const {
        registry->RegisterAsset<VariableOf<T>>(Named<T>("Variable"));
        registry->RegisterAsset<Signalry::Collection<T>>(Named<T>("Collection"));
    }
};

struct StoreMethods {
    Signalry::MethodRegistry* methods;
    template <class T>
    void operator()() const {
        using V = VariableOf<T>;
        using C = Signalry::Collection<T>;
        const std::string variable = Named<T>("Variable");
        methods->Add(variable, "Value", +[](V& v, T value) { v.Value(value); });
        methods->Add(variable, "Raise", +[](V& v) { v.Raise(); });
        const std::string collection = Named<T>("Collection");
        methods->Add(collection, "Add", +[](C& c, T item) { c.Add(item); });
        methods->Add(collection, "Remove", +[](C& c, T item) { c.Remove(item); });
        methods->Add(collection, "Clear", +[](C& c) { c.Clear(); });
    }
};

// Typed events and listeners.
struct EventTypes {
    data::ComponentRegistry* registry;
    template <class T>
    void operator()() const {
        registry->RegisterAsset<Signalry::TypedGameEvent<T>>(Named<T>("GameEvent"));
        registry->Register<Signalry::TypedGameEventListener<T>>(Named<T>("GameEventListener"));
    }
};

struct EventMethods {
    Signalry::MethodRegistry* methods;
    template <class T>
    void operator()() const {
        using E = Signalry::TypedGameEvent<T>;
        using L = Signalry::TypedGameEventListener<T>;
        const std::string event = Named<T>("GameEvent");
        methods->Add(event, "Raise", +[](E& e, T value) { e.Raise(value); });
        methods->Add(event, "Raise", +[](E& e) { e.Raise(); });
        methods->Add(Named<T>("GameEventListener"), "OnEventRaised", +[](L& l, T value) { l.OnEventRaised(value); });
    }
};

template <class List>
void RegisterTypes(List list, data::ComponentRegistry& registry, Families families) {
    if (families == Families::Events)
        Signalry::ForEachValueType(list, EventTypes{&registry});
    else
        Signalry::ForEachValueType(list, StoreTypes{&registry});
}

template <class List>
void RegisterMethods(List list, Signalry::MethodRegistry& methods, Families families) {
    if (families == Families::Events)
        Signalry::ForEachValueType(list, EventMethods{&methods});
    else
        Signalry::ForEachValueType(list, StoreMethods{&methods});
}

}  // namespace FrameworkRegistration
