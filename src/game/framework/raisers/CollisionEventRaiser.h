#pragma once
// CollisionEventRaiser: base of CollisionEnter, CollisionStay and CollisionExit: as the
// trigger raisers, for physical collisions. The tag is that of the other party's scene
// object, the message "[CollisionEventRaiser]: <raiser type>", and the response gets the
// collision record (a copy kept until the response; null if the other collider was
// destroyed before it came).
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "game/framework/raisers/EventRaiser.h"
#include "game/framework/signalry/PendingValues.h"
#include "game/framework/signalry/Response.h"

namespace CorvelFramework::EventRaisers::CollisionEventRaisers {

class CollisionEventRaiser : public EventRaiser {
public:
    bool isEnable = true;
    float startDuration = 0.f;  // seconds of scaled game time
    Signalry::Response<const engine::Collision*> onHappened;
    std::string tag = "Untagged";

    void EnableEvent() { isEnable = true; }
    void DisableEvent() { isEnable = false; }
    void RaiseIfTagMatches(const engine::Collision& other);
    engine::Color GetColor() const { return isEnable ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1); }

    // "CorvelFramework.EventRaisers.CollisionEventRaisers.CollisionEnter" and its sisters.
    virtual std::string_view FullTypeName() const = 0;

    void Fields(engine::FieldVisitor& v) override;

protected:
    CollisionEventRaiser() = default;

private:
    // The record without its raw pointers, which may not outlive the physics step.
    struct Kept {
        engine::Ref<engine::Collider> collider;
        engine::Ref<engine::Rigidbody> rigidbody;
        engine::Vector3 relativeVelocity;
        engine::Vector3 point;
    };
    static void Respond(engine::Object& self, uint32_t token);

    Signalry::PendingValues<Kept> pending_;
    std::string message_;
};

}  // namespace CorvelFramework::EventRaisers::CollisionEventRaisers
