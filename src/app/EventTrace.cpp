/*
 * Holds the event bus's one static observer slot from construction to destruction, so a single
 * EventTrace can be active at a time.
 */
#include "app/EventTrace.h"

#include "game/core/EventManager.h"
#include "engine/loop/Engine.h"

namespace app {

EventTrace::EventTrace(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    EventManager::SetRaiseObserver(
        [](GameEventType type, void* context) {
            auto* self = static_cast<EventTrace*>(context);
            // The listener runs before the enabled check, so it hears events with printing off.
            if (self->listener_) self->listener_(type, self->listenerContext_);
            if (!self->enabled_) return;
            self->out_ << "frame " << self->engine_.time().frameCount << ": "
                       << engine::EnumNames<GameEventType>::names[static_cast<int>(type)] << "\n";
        },
        this);
}

EventTrace::~EventTrace() { EventManager::SetRaiseObserver(nullptr, nullptr); }

}  // namespace app
