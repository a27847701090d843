#pragma once
// EnabledRaiser: invokes its response every time the component is enabled, the first time included.
#include "engine/scene/Component.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::Callbacks {

class EnabledRaiser : public engine::Component {
public:
    Signalry::Response<> onHappened;

    void OnEnable() override { onHappened.Invoke(); }
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "onHappened", onHappened); }
};

}  // namespace CorvelFramework::EventRaisers::Callbacks
