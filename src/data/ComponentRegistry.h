#pragma once
// ComponentRegistry: the types data files may name. Maps a type name ("BoxCollider",
// "GameConfig") to a factory, and a C++ type back to its name so reflection errors can
// say "Collider" instead of a mangled name. Components and data assets share it; the
// engine's types are registered by RegisterEngineComponents, the game adds its own.
// An asset type is any engine::Object with a Fields(FieldVisitor&) member: a
// data::Asset subclass, or an engine type such as Material.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace data {

class ComponentRegistry {
public:
    using ComponentFactory = std::unique_ptr<engine::Component> (*)();
    using AssetFactory = std::unique_ptr<engine::Object> (*)();
    using AssetFields = void (*)(engine::Object&, engine::FieldVisitor&);
    using IsA = bool (*)(const engine::Object*);

    // A component type files can create. Abstract or not default-constructible types
    // (engine::Collider, engine::Transform) only get their name, for messages.
    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        ComponentFactory factory = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                      !std::is_same_v<T, engine::Transform>)
            factory = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
        IsA isA = [](const engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        Add(std::move(name), typeid(T), factory, nullptr, nullptr, isA);
    }

    template <class T>
    void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<engine::Object, T> && engine::detail::HasFields<T>);
        AssetFactory factory = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            factory = [] { return std::unique_ptr<engine::Object>(std::make_unique<T>()); };
        AssetFields fields = [](engine::Object& o, engine::FieldVisitor& v) { static_cast<T&>(o).Fields(v); };
        Add(std::move(name), typeid(T), nullptr, factory, fields, nullptr);
    }

    // Null when the name is unknown or names a type that cannot be created.
    std::unique_ptr<engine::Component> CreateComponent(std::string_view name) const;
    std::unique_ptr<engine::Component> CreateComponent(const std::type_info& type) const;
    std::unique_ptr<engine::Object> CreateAsset(std::string_view name) const;
    // Visits the fields of an asset made by CreateAsset; false for unregistered types.
    bool VisitAssetFields(engine::Object& asset, engine::FieldVisitor& v) const;
    bool IsComponent(std::string_view name) const;
    // Whether an object is a `name` or derives from it, for any registered component type
    // (abstract ones such as "Collider" too); null when `name` is no component type.
    IsA ComponentTest(std::string_view name) const;
    bool IsAsset(std::string_view name) const;

    // The registered name of a type; unregistered types give their demangled C++ name.
    std::string NameOf(const std::type_info& type) const;
    // The same from std::type_info::name() (what FieldVisitor's reference fields carry).
    std::string NameOfMangled(const char* mangledName) const;
    // Registered names of creatable components, sorted (for "did you mean" lists and tools).
    std::vector<std::string> ComponentNames() const;

private:
    struct Entry {
        std::string name;
        std::type_index type;
        ComponentFactory component;
        AssetFactory asset;
        AssetFields assetFields;
        IsA isA;  // components only
    };
    void Add(std::string name, const std::type_info& type, ComponentFactory component, AssetFactory asset,
             AssetFields assetFields, IsA isA);
    const Entry* FindByName(std::string_view name) const;

    std::vector<Entry> entries_;
    // Looked up by views of the names in a file, without making a string of each.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, std::size_t> byType_;
    std::unordered_map<std::string, std::size_t> byMangled_;
};

}  // namespace data
