/*
 * Copies a live object tree in two passes. The first walks the source, creating objects, poses and
 * empty components while a map records which copy stands for which original. The second copies
 * component fields and sends every handle through that map, so references inside the tree land in
 * the copy. An unregistered component type ends the work between the passes, and the half-made
 * tree is discarded.
 */
#include "data/ObjectClone.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "data/ComponentRegistry.h"
#include "data/FieldCopier.h"
#include "data/ObjectBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace data {
namespace {

struct HandleHash {
    // Widened before the shift: std::size_t has 32 bits in the browser build.
    std::size_t operator()(engine::Handle h) const {
        // Index goes in the high half and generation in the low: index 1, generation 2 gives
        // 4294967298, so both parts count in the hash.
        return std::hash<std::uint64_t>{}((std::uint64_t{h.index} << 32) | h.generation);
    }
};

struct Pair {
    engine::Component* from;
    engine::Component* to;
};

}  // namespace

// The name is copied now because the error for a destroyed source still has to print it.
ObjectClone::ObjectClone(engine::SceneObject& source, const ComponentRegistry& registry)
    : source_(&source), registry_(registry), name_(source.name()) {}

engine::SceneObject* ObjectClone::Build(engine::Scene& scene, engine::Transform* parent) const {
    engine::SceneObject* source = source_.Get();
    if (!source) {
        engine::Log::Error("Cannot copy " + Quoted(name_) + ": the object was destroyed.");
        return nullptr;
    }
    // Objects first, with a map from every source object, transform and component to
    // its copy; fields afterwards, when every reference target exists.
    std::unordered_map<engine::Handle, engine::Handle, HandleHash> copies;
    std::vector<Pair> components;
    std::string failure;

    // A lambda cannot name itself, so it is passed in as `self` to recurse.
    auto copyTree = [&](auto& self, engine::SceneObject& from, engine::Transform* under) -> engine::SceneObject& {
        engine::SceneObject& to = scene.CreateObject(from.name(), under);
        to.SetTag(from.tag());
        to.SetLayer(from.layer());
        to.SetActive(from.activeSelf());
        engine::Transform& t = to.transform();
        t.SetLocalPosition(from.transform().localPosition());
        t.SetLocalRotation(from.transform().localRotation());
        t.SetLocalScale(from.transform().localScale());
        copies[from.handle()] = to.handle();
        copies[from.transform().handle()] = t.handle();
        for (const auto& c : from.components()) {
            // CreateObject already made the transform, and its pose was copied above. A component
            // awaiting destruction gets no copy and no map entry, so a handle to it passes through
            // unchanged.
            if (c.get() == &from.transform() || c->lifecycle().destroyPending) continue;
            const engine::Component& original = *c;  // typeid of a plain reference: no side effects
            std::unique_ptr<engine::Component> made = registry_.CreateComponent(typeid(original));
            if (!made) {
                // Only the first missing type is kept for the message; the walk goes on and the
                // whole tree is dropped afterwards.
                if (failure.empty()) failure = registry_.NameOf(typeid(original));
                continue;
            }
            engine::Component& copy = to.AddComponent(std::move(made));
            copy.SetEnabled(c->enabled());
            copies[c->handle()] = copy.handle();
            components.push_back({c.get(), &copy});
        }
        for (engine::Transform* child : from.transform().children())
            if (!child->gameObject().destroyPending()) self(self, child->gameObject(), &t);
        return to;
    };
    engine::SceneObject& root = copyTree(copyTree, *source, parent);
    if (!failure.empty()) {
        engine::Log::Error("Cannot copy " + Quoted(name_) + ": component type " + failure + " is not registered.");
        ObjectBuilder::Discard(root);
        return nullptr;
    }
    // A handle without an entry lies outside the copied tree and is returned as it came.
    auto remap = [&](engine::Handle h) {
        auto it = copies.find(h);
        return it == copies.end() ? h : it->second;
    };
    for (const Pair& p : components) FieldCopier::Copy(*p.from, *p.to, remap);
    return &root;
}

}  // namespace data
