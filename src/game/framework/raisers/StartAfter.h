#pragma once
// StartAfter: on its first frame, starts a one-shot timer of `delay` seconds whose end
// invokes `startEvent`. The timer is not tied to the component's life: disabling the
// component does not stop it, and neither does destroying it (or unloading its scene).
// Fired after the component went, it runs the wired calls the component had (each one
// skipped when its own target is gone too); the code callbacks went with the component,
// as nothing can tell whether their targets still live.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/framework/signalry/Response.h"

namespace Game::Utilities {

class StartAfter : public engine::Component {
public:
    float delay = 0.f;  // seconds of scaled game time
    Signalry::Response<> startEvent;

    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Shared with the timer: the component while it lives, then what it handed over.
    struct Pending {
        engine::Ref<StartAfter> owner;
        Signalry::Response<> handedOver;
        bool fired = false;
    };
    static void Fire(Pending& pending);

    std::shared_ptr<Pending> pending_;
};

}  // namespace Game::Utilities
