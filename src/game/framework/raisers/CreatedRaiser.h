#pragma once
// CreatedRaiser: invokes its response once, when the component is created.
#include "engine/scene/Component.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::Callbacks {

class CreatedRaiser : public engine::Component {
public:
    Signalry::Response<> onHappened;

    void Awake() override { onHappened.Invoke(); }
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "onHappened", onHappened); }
};

}  // namespace CorvelFramework::EventRaisers::Callbacks
