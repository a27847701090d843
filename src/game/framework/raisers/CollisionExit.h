/*
 * Passes the engine's end-of-contact callback to the tag check and delayed response of the base
 * class, and supplies the type name for the base's log line.
 */
#pragma once
// CollisionExit: raises when a collision ends (see CollisionEventRaiser).
#include "game/framework/raisers/CollisionEventRaiser.h"

namespace CorvelFramework::EventRaisers::CollisionEventRaisers {

class CollisionExit final : public CollisionEventRaiser {
public:
    void OnCollisionExit(engine::Collision& other) override { RaiseIfTagMatches(other); }
    std::string_view FullTypeName() const override {
        return "CorvelFramework.EventRaisers.CollisionEventRaisers.CollisionExit";
    }
};

}  // namespace CorvelFramework::EventRaisers::CollisionEventRaisers
