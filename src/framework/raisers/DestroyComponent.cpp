/*
 * Destroys the referenced component or, when a type name is given, the first component on the same
 * object registered under that name.
 */
#include "framework/raisers/DestroyComponent.h"

#include "data/Resources.h"
#include "engine/loop/Engine.h"

namespace CorvelFramework::Game::Utilities {

void DestroyComponent::Destroy() {
    engine::Component* target = componentToDestroy.Get();
    if (!target) return;
    if (!componentType.empty()) {
        const data::ComponentRegistry& registry = data::Resources::Current().registry();
        engine::Component* named = nullptr;
        for (const auto& c : target->gameObject().components())
            if (registry.NameOf(typeid(*c)) == componentType) {
                named = c.get();
                break;
            }
        // Replaces the target even when the search found nothing: a name that matches no component
        // gives null, so the referenced component is left alone.
        target = named;
    }
    if (target) target->gameObject().engine().Destroy(*target);
}

void DestroyComponent::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "componentToDestroy", componentToDestroy);
    engine::Field(v, "componentType", componentType);
}

}  // namespace CorvelFramework::Game::Utilities
