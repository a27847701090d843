#pragma once
// TriggerStay: raises on every physics step another collider stays inside the trigger
// volume (see TriggerEventRaiser).
#include "game/framework/raisers/TriggerEventRaiser.h"

namespace CorvelFramework::EventRaisers::TriggerEventRaisers {

class TriggerStay final : public TriggerEventRaiser {
public:
    void OnTriggerStay(engine::Collider& other) override { RaiseIfTagMatches(other); }
    std::string_view FullTypeName() const override {
        return "CorvelFramework.EventRaisers.TriggerEventRaisers.TriggerStay";
    }
};

}  // namespace CorvelFramework::EventRaisers::TriggerEventRaisers
