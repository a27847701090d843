/*
 * Stores target types and their methods, and picks the overload a wired call will use. AddEntry
 * finds or creates the type, then replaces a matching entry or appends a new one. Types and
 * entries are held by unique_ptr, so their addresses and the name views into them survive vector
 * growth.
 */
#include "game/framework/signalry/MethodRegistry.h"

#include <algorithm>

namespace Signalry {

MethodRegistry& MethodRegistry::Global() {
    static MethodRegistry registry;
    return registry;
}

void MethodRegistry::AddEntry(std::string_view type, TargetKind kind, bool (*accepts)(engine::Object*),
                              MethodEntry entry) {
    // The const_cast is sound: the type belongs to this registry, which is not const here.
    TargetType* target = const_cast<TargetType*>(FindType(type));
    if (!target) {
        types_.push_back(std::make_unique<TargetType>());
        target = types_.back().get();
        target->name = std::string(type);
        typeNames_.push_back(target->name);
    }
    target->kind = kind;
    target->accepts = accepts;
    // An overload is identified by name plus signature, so the same name with other parameters
    // becomes a separate entry.
    for (auto& existing : target->methods)
        if (existing->name == entry.name && *existing->signature == *entry.signature) {
            // The name stays: methodNames views its storage, which a moved-in string
            // (one too long to sit inside the string) would free.
            existing->constant = entry.constant;
            existing->function = entry.function;
            existing->call = entry.call;
            existing->callConstant = entry.callConstant;
            return;
        }
    target->methods.push_back(std::make_unique<MethodEntry>(std::move(entry)));
    const std::string& name = target->methods.back()->name;
    // Overloads share one listed name.
    if (std::find(target->methodNames.begin(), target->methodNames.end(), name) == target->methodNames.end())
        target->methodNames.push_back(name);
}

const TargetType* MethodRegistry::FindType(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

int MethodRegistry::IndexOf(const TargetType* type) const {
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i].get() == type) return static_cast<int>(i);
    return -1;
}

const TargetType* MethodRegistry::TypeAt(int index) const {
    // Index -1, which IndexOf gives for an unknown type, yields null here.
    if (index < 0 || static_cast<std::size_t>(index) >= types_.size()) return nullptr;
    return types_[static_cast<std::size_t>(index)].get();
}

// With overloads taking an int and nothing, a float response gets the int one and an empty
// response the parameterless one. Among several constant overloads, the first registered wins.
const MethodEntry* MethodRegistry::Resolve(const TargetType& type, std::string_view method,
                                           const std::type_info& responseSignature) {
    const MethodEntry* constant = nullptr;
    const MethodEntry* none = nullptr;
    for (const auto& m : type.methods) {
        if (m->name != method) continue;
        if (*m->signature == responseSignature) return m.get();
        if (!constant && m->constant != ConstantKind::None) constant = m.get();
        if (!none && *m->signature == typeid(void())) none = m.get();
    }
    return constant ? constant : none;
}

}  // namespace Signalry
