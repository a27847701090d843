/*
 * Asks the engine to destroy the scene object this component sits on.
 */
#include "game/framework/raisers/DestroySceneObject.h"

#include "engine/loop/Engine.h"

namespace CorvelFramework::Game::Utilities {

void DestroySceneObject::Destroy() { gameObject().engine().Destroy(gameObject()); }

}  // namespace CorvelFramework::Game::Utilities
