/*
 * Turns pushes, gravity and drag into velocity and then into a new pose on the object's transform.
 * Continuous forces gather between steps and take effect in Integrate, which also clears them,
 * while impulses change the velocity at once. Enabling registers the body with the physics world
 * and disabling takes it out, with bodyIndex_ telling whether it is registered. RestOnGround
 * corrects a pose that has already been integrated, so it belongs after Integrate in a step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Coulomb friction coefficient against the ground, and how fast contact with the ground
// bleeds off spin (1/s).
constexpr float kGroundFriction = 0.6f;
constexpr float kGroundSpinDamping = 5.f;

// A linear decay factor: rate 5 at dt 0.02 keeps 0.9. Without the clamp, a rate above 1 / dt would
// give a negative factor and reverse the motion instead of stopping it.
float Damping(float rate, float dt) { return std::max(0.f, 1.f - rate * dt); }

}  // namespace

Rigidbody::Rigidbody() { ++liveCount_; }

Rigidbody::~Rigidbody() {
    // OnDisable sets bodyIndex_ to -1 but keeps world_, so the index is what prevents a second
    // removal here.
    if (world_ && bodyIndex_ >= 0) world_->RemoveBody(bodyIndex_);
    --liveCount_;
}

Vector3 Rigidbody::InverseInertia() const {
    // The inverse of mass / 6, so 2 kg gives 3. Being equal on all axes, it holds in world axes
    // whatever the rotation.
    const float inv = 6.f / SafeMass();
    return {inv, inv, inv};
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    sleeping_ = false;
    switch (mode) {
        // The step length is unknown here, so Integrate multiplies by dt later: 10 N on 2 kg adds
        // 5 m/s², which is 0.1 m/s over a 0.02 s step. The same number as an Impulse adds 5 m/s
        // immediately.
        case ForceMode::Force: acceleration_ += force / SafeMass(); break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / SafeMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    sleeping_ = false;
    switch (mode) {
        case ForceMode::Force: angularAcceleration_ += Vector3::Scale(InverseInertia(), torque); break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularVelocity += Vector3::Scale(InverseInertia(), torque); break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 here = this->position();
    const float distance = Vector3::Distance(here, position);
    if (radius > 0.f && distance > radius) return;
    // Uses the true distance; upwardsModifier bends only the direction below. At distance 2 with
    // radius 8, 0.75 of the force remains.
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    Vector3 dir = (here - (position - Vector3(0.f, upwardsModifier, 0.f))).normalized();
    // A body exactly at the apparent centre has no direction away from it, so it is pushed up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only one target is kept, so the last call before a step wins.
    pendingPosition_ = position;
    hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    pendingRotation_ = rotation;
    hasPendingRotation_ = true;
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity = Vector3::zero();
    angularVelocity = Vector3::zero();
}

void Rigidbody::OnEnable() {
    if (bodyIndex_ >= 0) return;
    world_ = &gameObject().engine().Service<PhysicsWorld>();
    bodyIndex_ = world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_ && bodyIndex_ >= 0) world_->RemoveBody(bodyIndex_);
    bodyIndex_ = -1;
}

void Rigidbody::Fields(FieldVisitor& v) {
    Field(v, "mass", mass);
    Field(v, "drag", drag);
    Field(v, "angularDrag", angularDrag);
    Field(v, "useGravity", useGravity);
    Field(v, "isKinematic", isKinematic);
    Field(v, "constraints", constraints);
}

// Works on velocities only, in world axes: a pending move or the ground lift can still shift a
// frozen axis.
void Rigidbody::ApplyConstraints() {
    if (constraints & RigidbodyConstraints::FreezePositionX) velocity.x = 0.f;
    if (constraints & RigidbodyConstraints::FreezePositionY) velocity.y = 0.f;
    if (constraints & RigidbodyConstraints::FreezePositionZ) velocity.z = 0.f;
    if (constraints & RigidbodyConstraints::FreezeRotationX) angularVelocity.x = 0.f;
    if (constraints & RigidbodyConstraints::FreezeRotationY) angularVelocity.y = 0.f;
    if (constraints & RigidbodyConstraints::FreezeRotationZ) angularVelocity.z = 0.f;
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
    Transform& t = transform();
    // Must precede the early return below, so that kinematic and sleeping bodies take their
    // pending moves too.
    if (hasPendingPosition_) t.SetPosition(pendingPosition_);
    if (hasPendingRotation_) t.SetRotation(pendingRotation_);
    hasPendingPosition_ = hasPendingRotation_ = false;
    if (isKinematic || sleeping_) {
        // Dropped rather than kept, or stored forces would all act at once when the body wakes or
        // turns dynamic.
        acceleration_ = angularAcceleration_ = Vector3::zero();
        return;
    }

    // Semi-implicit Euler: velocities first, then the pose from the new velocities.
    Vector3 a = acceleration_;
    if (useGravity) a += gravity;
    velocity = (velocity + a * dt) * Damping(drag, dt);
    angularVelocity = (angularVelocity + angularAcceleration_ * dt) * Damping(angularDrag, dt);
    angularVelocity = Vector3::ClampMagnitude(angularVelocity, maxAngularVelocity);
    // Comes after every velocity change and before the pose, so that a frozen axis gets no motion
    // this step.
    ApplyConstraints();
    acceleration_ = angularAcceleration_ = Vector3::zero();

    t.SetPosition(t.position() + velocity * dt);
    const float spin = angularVelocity.magnitude();
    // Without spin there is no axis to turn about. The turn multiplies from the left because
    // angularVelocity is in world axes, and normalizing stops rounding errors from building up
    // over many steps.
    if (spin > 0.f) {
        Quaternion turn = Quaternion::AngleAxis(spin * dt * Mathf::Rad2Deg, angularVelocity);
        t.SetRotation((turn * t.rotation()).normalized());
    }
}

void Rigidbody::RestOnGround(float lift, float dt, Vector3 gravity) {
    Transform& t = transform();
    t.SetPosition(t.position() + Vector3(0.f, lift, 0.f));
    // Upward speed is kept, so a body that is already leaving the ground is not held back.
    if (velocity.y < 0.f) velocity.y = 0.f;
    // Friction against the body's weight slows the horizontal motion by mu * g * dt.
    const float slow = kGroundFriction * std::fabs(gravity.y) * dt;
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // With gravity 9.81 and dt 0.02, slow is about 0.118: speed 1 keeps 0.882 of itself, while
    // speed 0.1 stops dead. The comparison also avoids dividing by a zero speed.
    const float keep = speed > slow ? (speed - slow) / speed : 0.f;
    velocity.x *= keep;
    velocity.z *= keep;
    angularVelocity *= Damping(kGroundSpinDamping, dt);
}

}  // namespace engine
