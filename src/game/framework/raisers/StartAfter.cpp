/*
 * Keeps a one-shot timer independent of the component by sharing a Pending record with the timer's
 * callback. Start creates the record, OnDestroy moves the response into it if the timer has not
 * fired, and Fire invokes whichever of the two responses applies.
 */
#include "game/framework/raisers/StartAfter.h"

#include "rx/FrameScheduler.h"

namespace Game::Utilities {

void StartAfter::Start() {
    pending_ = std::make_shared<Pending>();
    pending_->owner = this;
    // The handle is dropped on purpose: nothing but the timer's end finishes it.
    rx::Timer(delay).Subscribe([pending = pending_] { Fire(*pending); });
}

void StartAfter::OnDestroy() {
    // Without a record Start has not run, and after firing there is nothing left to hand over.
    if (!pending_ || pending_->fired) return;
    // Clearing the owner makes Fire take the handedOver branch, since startEvent is moved from
    // just below.
    pending_->owner.Reset();
    pending_->handedOver = std::move(startEvent);
    pending_->handedOver.RemoveAllListeners();
}

void StartAfter::Fire(Pending& pending) {
    // Set before the invoke, so that if startEvent destroys this component, OnDestroy does not
    // move the response away while it is running.
    pending.fired = true;
    if (StartAfter* self = pending.owner.Get()) {
        self->startEvent.Invoke();
    } else {
        pending.handedOver.Invoke();
    }
}

void StartAfter::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "delay", delay);
    engine::Field(v, "startEvent", startEvent);
}

}  // namespace Game::Utilities
