/*
 * Exposes the asset's single list to the field visitor.
 */
#include "game/core/Managers.h"

namespace CorvelFramework::Game {

void Managers::Fields(engine::FieldVisitor& v) { engine::Field(v, "managers", managers); }

}  // namespace CorvelFramework::Game
