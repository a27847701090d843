#pragma once
// TriggerExit: raises when another collider leaves the trigger volume (see TriggerEventRaiser).
#include "game/framework/raisers/TriggerEventRaiser.h"

namespace CorvelFramework::EventRaisers::TriggerEventRaisers {

class TriggerExit final : public TriggerEventRaiser {
public:
    void OnTriggerExit(engine::Collider& other) override { RaiseIfTagMatches(other); }
    std::string_view FullTypeName() const override {
        return "CorvelFramework.EventRaisers.TriggerEventRaisers.TriggerExit";
    }
};

}  // namespace CorvelFramework::EventRaisers::TriggerEventRaisers
