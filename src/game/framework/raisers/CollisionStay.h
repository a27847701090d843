#pragma once
// CollisionStay: raises when every physics step a collision lasts (see CollisionEventRaiser).
#include "game/framework/raisers/CollisionEventRaiser.h"

namespace CorvelFramework::EventRaisers::CollisionEventRaisers {

class CollisionStay final : public CollisionEventRaiser {
public:
    void OnCollisionStay(engine::Collision& other) override { RaiseIfTagMatches(other); }
    std::string_view FullTypeName() const override {
        return "CorvelFramework.EventRaisers.CollisionEventRaisers.CollisionStay";
    }
};

}  // namespace CorvelFramework::EventRaisers::CollisionEventRaisers
