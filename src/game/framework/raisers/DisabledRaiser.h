#pragma once
// DisabledRaiser: invokes its response every time the component is disabled, also when it is destroyed while enabled.
#include "engine/scene/Component.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::Callbacks {

class DisabledRaiser : public engine::Component {
public:
    Signalry::Response<> onHappened;

    void OnDisable() override { onHappened.Invoke(); }
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "onHappened", onHappened); }
};

}  // namespace CorvelFramework::EventRaisers::Callbacks
