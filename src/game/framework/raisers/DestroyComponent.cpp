/*
 * Destroys the referenced component through the engine of the target's own scene object; if the
 * reference yields no component, Destroy does nothing.
 */
#include "game/framework/raisers/DestroyComponent.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace CorvelFramework::Game::Utilities {

void DestroyComponent::Destroy() {
    if (engine::Component* target = componentToDestroy.Get()) target->gameObject().engine().Destroy(*target);
}

void DestroyComponent::Fields(engine::FieldVisitor& v) { engine::Field(v, "componentToDestroy", componentToDestroy); }

}  // namespace CorvelFramework::Game::Utilities
