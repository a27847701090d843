#pragma once
// TriggerEnter: raises when another collider enters the trigger volume (see TriggerEventRaiser).
#include "game/framework/raisers/TriggerEventRaiser.h"

namespace CorvelFramework::EventRaisers::TriggerEventRaisers {

class TriggerEnter final : public TriggerEventRaiser {
public:
    void OnTriggerEnter(engine::Collider& other) override { RaiseIfTagMatches(other); }
    std::string_view FullTypeName() const override {
        return "CorvelFramework.EventRaisers.TriggerEventRaisers.TriggerEnter";
    }
};

}  // namespace CorvelFramework::EventRaisers::TriggerEventRaisers
