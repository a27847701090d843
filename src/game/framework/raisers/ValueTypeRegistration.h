/*
 * Walks the value types of a group and registers, for each, either its stores (variable and
 * collection) or its events (game event and listener). ValueTypeGroup picks the family and passes
 * a small functor to ForEachValueType, which applies it to the types of the list. Types and
 * methods are registered in separate passes, and both build their names with Named, so the two
 * passes agree on the name of a type.
 */
#pragma once
// What ValueTypeGroup registers for each value type of its list: the variables,
// collections, typed events and listeners for data files, and their entry points.
// Included only by the files that instantiate one group each (Register*ValueTypes.cpp).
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

// SceneInfo has a variable class of its own; the other value types share the TypedVariable
// template.
template <class T>
using VariableOf = std::conditional_t<std::is_same_v<T, Signalry::SceneInfo>, Signalry::SceneVariable,
                                      Signalry::TypedVariable<T>>;

// Joins the value type's prefix and the family: "Int" and "Collection" give "IntCollection". These
// are the type names that data files use, so changing a prefix or a family breaks existing data.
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
        // The unary plus turns the captureless lambda into a plain function pointer, whose
        // signature carries the target and argument types.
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
        // "Raise" is added twice under one name, told apart only by signature: with a value, and
        // without an argument.
        methods->Add(event, "Raise", +[](E& e, T value) { e.Raise(value); });
        methods->Add(event, "Raise", +[](E& e) { e.Raise(); });
        methods->Add(Named<T>("GameEventListener"), "OnEventRaised", +[](L& l, T value) { l.OnEventRaised(value); });
    }
};

// Defined outside the header that declares the groups, so only a file including this one can
// instantiate it. Anything other than Events is treated as Stores.
template <class List>
void ValueTypeGroup<List>::RegisterTypes(data::ComponentRegistry& registry, Families families) {
    if (families == Families::Events)
        Signalry::ForEachValueType(List{}, EventTypes{&registry});
    else
        Signalry::ForEachValueType(List{}, StoreTypes{&registry});
}

template <class List>
void ValueTypeGroup<List>::RegisterMethods(Signalry::MethodRegistry& methods, Families families) {
    if (families == Families::Events)
        Signalry::ForEachValueType(List{}, EventMethods{&methods});
    else
        Signalry::ForEachValueType(List{}, StoreMethods{&methods});
}

}  // namespace FrameworkRegistration
