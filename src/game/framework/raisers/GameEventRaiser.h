#pragma once
// GameEventRaiser: invokes its response when Raise() is called, which other responses
// and animations do.
#include "game/framework/raisers/EventRaiser.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers {

class GameEventRaiser : public EventRaiser {
public:
    Signalry::Response<> onHappened;

    void Raise() { onHappened.Invoke(); }

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace CorvelFramework::EventRaisers
