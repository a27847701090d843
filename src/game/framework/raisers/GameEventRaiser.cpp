/*
 * Exposes the response to the field visitor under the name "onHappened".
 */
#include "game/framework/raisers/GameEventRaiser.h"

namespace CorvelFramework::EventRaisers {

void GameEventRaiser::Fields(engine::FieldVisitor& v) { engine::Field(v, "onHappened", onHappened); }

}  // namespace CorvelFramework::EventRaisers
