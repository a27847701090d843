/*
 * Passes the engine's begin-of-contact callback to the tag check and delayed response of the base
 * class, and supplies the type name that the base puts in its log line.
 */
#pragma once
// CollisionEnter: raises when a collision begins (see CollisionEventRaiser).
#include "game/framework/raisers/CollisionEventRaiser.h"

namespace CorvelFramework::EventRaisers::CollisionEventRaisers {

class CollisionEnter final : public CollisionEventRaiser {
public:
    void OnCollisionEnter(engine::Collision& other) override { RaiseIfTagMatches(other); }
    std::string_view FullTypeName() const override {
        return "CorvelFramework.EventRaisers.CollisionEventRaisers.CollisionEnter";
    }
};

}  // namespace CorvelFramework::EventRaisers::CollisionEventRaisers
