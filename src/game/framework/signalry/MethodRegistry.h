#pragma once
// MethodRegistry: the entry points a scene or asset file may wire into a response, by
// target type and method name ("SceneObject" "SetActive", "GameEvent" "Raise"). Names
// are looked up only while a response is read; a wired call keeps the entry's function
// pointer, so a raise never compares a string. Process-wide: it describes C++ types,
// not one run, and registering the same entry again replaces it. Main thread only.
//
//   auto& methods = Signalry::MethodRegistry::Global();
//   methods.Add("GunManager", "SpawnBullet", +[](GunManager& g) { g.SpawnBullet(); });
//   methods.Add("Text", "SetText", +[](Text& t, int n) { t.SetText(n); });
//
// A method takes the target and at most what its response carries. An overload set
// under one name is allowed; the call picks (see Resolve).
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace Signalry {

// What a target type is, which says where a wired call finds its target.
enum class TargetKind { SceneObject, Component, Asset };

// A method's argument given in the data file rather than by the raise.
enum class ConstantKind { None, Bool, Int, Float, String };

struct CallConstant {
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

using ErasedFunction = void (*)();

struct MethodEntry {
    std::string name;
    // typeid(void(decayed parameter types...)): what a response must carry to pass its
    // values straight through.
    const std::type_info* signature = nullptr;
    ConstantKind constant = ConstantKind::None;  // the one parameter, when data can give it
    ErasedFunction function = nullptr;
    // Calls `function` on the target with the raise's arguments, one pointer each.
    void (*call)(engine::Object& target, ErasedFunction function, void* const* args) = nullptr;
    void (*callConstant)(engine::Object& target, ErasedFunction function, const CallConstant& c) = nullptr;
};

struct TargetType {
    std::string name;
    TargetKind kind = TargetKind::Component;
    bool (*accepts)(engine::Object*) = nullptr;
    std::vector<std::unique_ptr<MethodEntry>> methods;
    std::vector<std::string_view> methodNames;  // distinct, in registration order
};

class MethodRegistry {
public:
    static MethodRegistry& Global();

    template <class T, class... Ps>
    void Add(std::string_view type, std::string_view method, void (*function)(T&, Ps...)) {
        static_assert(std::is_base_of_v<engine::Object, T>, "a target is a scene object, component or asset");
        MethodEntry entry;
        entry.name = std::string(method);
        entry.signature = &typeid(void(std::remove_cvref_t<Ps>...));
        entry.function = reinterpret_cast<ErasedFunction>(function);
        entry.call = &CallWith<T, Ps...>;
        if constexpr (sizeof...(Ps) == 1) {
            using P = std::tuple_element_t<0, std::tuple<Ps...>>;
            constexpr ConstantKind kind = KindOf<std::remove_cvref_t<P>>();
            if constexpr (kind != ConstantKind::None) {
                entry.constant = kind;
                entry.callConstant = &CallConstantWith<T, P>;
            }
        }
        constexpr TargetKind target = std::is_same_v<T, engine::SceneObject> ? TargetKind::SceneObject
                                      : std::is_base_of_v<engine::Component, T> ? TargetKind::Component
                                                                                : TargetKind::Asset;
        AddEntry(type, target, [](engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; }, std::move(entry));
    }

    const TargetType* FindType(std::string_view name) const;
    // Index in TypeNames(), -1 for null or unknown.
    int IndexOf(const TargetType* type) const;
    const TargetType* TypeAt(int index) const;
    // Every registered type name, in registration order (what data files may name).
    std::span<const std::string_view> TypeNames() const { return typeNames_; }

    // The overload of `method` a call in a response carrying `responseSignature` uses:
    // the one taking exactly the response's values; else one taking a constant from the
    // data; else the parameterless one. Null when the type has no such method.
    static const MethodEntry* Resolve(const TargetType& type, std::string_view method,
                                      const std::type_info& responseSignature);

private:
    template <class P>
    static constexpr ConstantKind KindOf() {
        if constexpr (std::is_same_v<P, bool>) return ConstantKind::Bool;
        else if constexpr (std::is_same_v<P, int>) return ConstantKind::Int;
        else if constexpr (std::is_same_v<P, float>) return ConstantKind::Float;
        else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>)
            return ConstantKind::String;
        else return ConstantKind::None;
    }

    template <class T, class... Ps, std::size_t... I>
    static void CallIndexed(T& target, void (*f)(T&, Ps...), void* const* args, std::index_sequence<I...>) {
        f(target, *static_cast<std::remove_reference_t<Ps>*>(args[I])...);
    }
    template <class T, class... Ps>
    static void CallWith(engine::Object& target, ErasedFunction function, void* const* args) {
        CallIndexed<T, Ps...>(static_cast<T&>(target), reinterpret_cast<void (*)(T&, Ps...)>(function), args,
                              std::index_sequence_for<Ps...>{});
    }
    template <class T, class P>
    static void CallConstantWith(engine::Object& target, ErasedFunction function, const CallConstant& c) {
        auto f = reinterpret_cast<void (*)(T&, P)>(function);
        using D = std::remove_cvref_t<P>;
        if constexpr (std::is_same_v<D, bool>) f(static_cast<T&>(target), c.boolValue);
        else if constexpr (std::is_same_v<D, int>) f(static_cast<T&>(target), c.intValue);
        else if constexpr (std::is_same_v<D, float>) f(static_cast<T&>(target), c.floatValue);
        else f(static_cast<T&>(target), c.stringValue);
    }

    void AddEntry(std::string_view type, TargetKind kind, bool (*accepts)(engine::Object*), MethodEntry entry);

    std::vector<std::unique_ptr<TargetType>> types_;
    std::vector<std::string_view> typeNames_;
};

}  // namespace Signalry
