#include "game/framework/raisers/StartAfter.h"

#include "game/framework/signalry/DelayedCalls.h"

namespace Game::Utilities {

void StartAfter::Start() { Signalry::DelayedCalls::Of(gameObject().engine()).Schedule(delay, *this, &Fire); }

void StartAfter::Fire(engine::Object& self, uint32_t) { static_cast<StartAfter&>(self).startEvent.Invoke(); }

void StartAfter::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "delay", delay);
    engine::Field(v, "startEvent", startEvent);
}

}  // namespace Game::Utilities
