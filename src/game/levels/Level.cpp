/*
 * Exposes the level's one data field to a visitor under its name.
 */
#include "game/levels/Level.h"

namespace CorvelFramework::Game::LevelSystem {

void Level::Fields(engine::FieldVisitor& v) { engine::Field(v, "sceneNameToLoad", sceneNameToLoad); }

}  // namespace CorvelFramework::Game::LevelSystem
