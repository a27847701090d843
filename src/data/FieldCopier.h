#pragma once
// FieldCopier: the copying visitor. Copies what a component (or any type with Fields)
// declares from one instance to another of the same type, passing every scene reference
// through a remap so that a copied tree can point at its own objects.
#include <functional>

#include "engine/scene/Object.h"

namespace engine {
class Component;
class FieldVisitor;
}  // namespace engine

namespace data {

class FieldCopier {
public:
    // Maps a referenced object's handle to the one the copy should hold.
    using Remap = std::function<engine::Handle(engine::Handle)>;

    // `from` and `to` must be of the same dynamic type.
    static void Copy(engine::Component& from, engine::Component& to, const Remap& remap = {});

    // The same for any type with a Fields(FieldVisitor&) member.
    template <class T>
    static void CopyFields(T& from, T& to, const Remap& remap = {}) {
        CopyWith([&](engine::FieldVisitor& v) { from.Fields(v); }, [&](engine::FieldVisitor& v) { to.Fields(v); },
                 remap);
    }

private:
    static void CopyWith(const std::function<void(engine::FieldVisitor&)>& visitFrom,
                         const std::function<void(engine::FieldVisitor&)>& visitTo, const Remap& remap);
};

}  // namespace data
