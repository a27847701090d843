#pragma once
// StartAfter: on its first frame, starts a one-shot timer of `delay` seconds whose end
// invokes `startEvent`. Disabling the component does not stop the timer; destroying it
// does (the response lives in it).
#include "engine/scene/Component.h"
#include "game/framework/signalry/Response.h"

namespace Game::Utilities {

class StartAfter : public engine::Component {
public:
    float delay = 0.f;  // seconds of scaled game time
    Signalry::Response<> startEvent;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    static void Fire(engine::Object& self, uint32_t token);
};

}  // namespace Game::Utilities
