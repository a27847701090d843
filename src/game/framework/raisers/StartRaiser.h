#pragma once
// StartRaiser: invokes its response once, on the component's first frame.
#include "engine/scene/Component.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::Callbacks {

class StartRaiser : public engine::Component {
public:
    Signalry::Response<> onHappened;

    void Start() override { onHappened.Invoke(); }
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "onHappened", onHappened); }
};

}  // namespace CorvelFramework::EventRaisers::Callbacks
