/*
 * Keeps one list of entries and three indexes into it: by registered name, by C++ type and by
 * mangled type name. The indexes hold positions, not pointers, so they stay valid when the list
 * grows. Add is the single place that writes them, and every lookup goes through one of the three
 * and then reads the entry's function pointers, where null means the type does not offer that
 * operation.
 */
#include "data/ComponentRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace data {
namespace {

// __cxa_demangle allocates its result with malloc, hence the free, which accepts null as well.
// When demangling fails the mangled name is returned unchanged.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return out;
}

}  // namespace

void ComponentRegistry::Add(std::string name, const std::type_info& type, ComponentFactory component,
                            AssetFactory asset, AssetFields assetFields, IsA isA) {
    // Registering a name again replaces it: the game may swap an engine type's entry.
    std::size_t index;
    if (auto it = byName_.find(name); it != byName_.end()) {
        index = it->second;
        // The entry keeps its position, and the replaced type's own keys still lead to it. After
        // "X" moves from type A to type B, asking CreateComponent for A's type therefore uses B's
        // factory.
        entries_[index] = Entry{std::move(name), std::type_index(type), component, asset, assetFields, isA};
    } else {
        index = entries_.size();
        // The index copies the name first, because the next line moves it into the entry.
        byName_.emplace(name, index);
        entries_.push_back(Entry{std::move(name), std::type_index(type), component, asset, assetFields, isA});
    }
    byType_[std::type_index(type)] = index;
    byMangled_[type.name()] = index;
}

// The pointer goes into entries_, so it holds only until the next Add.
const ComponentRegistry::Entry* ComponentRegistry::FindByName(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

std::unique_ptr<engine::Component> ComponentRegistry::CreateComponent(std::string_view name) const {
    const Entry* e = FindByName(name);
    return e && e->component ? e->component() : nullptr;
}

std::unique_ptr<engine::Object> ComponentRegistry::CreateAsset(std::string_view name) const {
    const Entry* e = FindByName(name);
    return e && e->asset ? e->asset() : nullptr;
}

bool ComponentRegistry::VisitAssetFields(engine::Object& asset, engine::FieldVisitor& v) const {
    // typeid on a reference to a polymorphic object gives its actual class, so the match is exact:
    // an unregistered subclass of a registered asset type returns false.
    auto it = byType_.find(std::type_index(typeid(asset)));
    if (it == byType_.end() || !entries_[it->second].assetFields) return false;
    entries_[it->second].assetFields(asset, v);
    return true;
}

std::unique_ptr<engine::Component> ComponentRegistry::CreateComponent(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    if (it == byType_.end() || !entries_[it->second].component) return nullptr;
    return entries_[it->second].component();
}

bool ComponentRegistry::IsComponent(std::string_view name) const {
    const Entry* e = FindByName(name);
    return e && e->component;
}

bool ComponentRegistry::IsAsset(std::string_view name) const {
    const Entry* e = FindByName(name);
    return e && e->asset;
}

// Asset names give null too, since RegisterAsset stores no test.
ComponentRegistry::IsA ComponentRegistry::ComponentTest(std::string_view name) const {
    const Entry* e = FindByName(name);
    return e ? e->isA : nullptr;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? Demangle(type.name()) : entries_[it->second].name;
}

std::string ComponentRegistry::NameOfMangled(const char* mangledName) const {
    // The key is the text of the name, so the lookup does not depend on which pointer the caller
    // holds.
    auto it = byMangled_.find(mangledName);
    return it == byMangled_.end() ? Demangle(mangledName) : entries_[it->second].name;
}

std::vector<std::string> ComponentRegistry::ComponentNames() const {
    std::vector<std::string> names;
    // Types registered for their name only, such as Transform, have no factory and are left out.
    for (const Entry& e : entries_)
        if (e.component) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace data
