#pragma once
// TriggerEventRaiser: base of TriggerEnter, TriggerStay and TriggerExit, which answer
// contacts of their object's trigger volume with another collider whose scene object
// carries `tag`. Each matching contact logs "[TriggerEventRaiser]: <raiser type>" and
// schedules its own response `startDuration` seconds later, with the other collider;
// disabling the raiser or DisableEvent() stops new responses, not scheduled ones. The
// response gets null if the other collider was destroyed before it came.
// Scene data:
//   {"type": "TriggerEnter", "tag": "Player", "startDuration": 0.5,
//    "onHappened": {"calls": [...]}}
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "game/framework/raisers/EventRaiser.h"
#include "game/framework/signalry/PendingValues.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::TriggerEventRaisers {

class TriggerEventRaiser : public EventRaiser {
public:
    bool isEnable = true;
    float startDuration = 0.f;  // seconds of scaled game time
    Signalry::Response<engine::Collider*> onHappened;
    std::string tag = "Untagged";

    void EnableEvent() { isEnable = true; }
    void DisableEvent() { isEnable = false; }
    void RaiseIfTagMatches(engine::Collider& other);
    // Green while enabled, red otherwise (for drawing the wiring).
    engine::Color GetColor() const { return isEnable ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1); }

    // Code callbacks on onHappened.
    void AddListener(Signalry::Action<engine::Collider*> listener) { onHappened.AddListener(listener); }
    void RemoveListener(Signalry::Action<engine::Collider*> listener) { onHappened.RemoveListener(listener); }

    // "CorvelFramework.EventRaisers.TriggerEventRaisers.TriggerEnter" and its sisters.
    virtual std::string_view FullTypeName() const = 0;

    void Fields(engine::FieldVisitor& v) override;

protected:
    TriggerEventRaiser() = default;

private:
    static void Respond(engine::Object& self, uint32_t token);

    Signalry::PendingValues<engine::Ref<engine::Collider>> pending_;
    std::string message_;  // made on the first contact, then reused
};

}  // namespace CorvelFramework::EventRaisers::TriggerEventRaisers
