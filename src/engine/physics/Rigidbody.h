#pragma once
// Rigidbody: puts an object under the physics step. A dynamic body is integrated every
// fixed step (semi-implicit Euler: velocity from gravity, forces and drag, then pose from
// velocity); it does not collide with other bodies and only rests on the ground plane
// y = 0, which its lowest collider point (its position, without colliders) never goes
// below. A kinematic body moves only by its transform or MovePosition/MoveRotation.
// Units: mass kg, velocity m/s, angularVelocity rad/s (world axes), force N, torque N·m.
// The inertia is that of a solid unit cube of the body's mass (mass / 6 per axis).
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode : uint8_t {
    Force,           // N, spread over the step: dv = F / m * dt
    Acceleration,    // m/s², regardless of mass: dv = a * dt
    Impulse,         // N·s, at once: dv = J / m
    VelocityChange,  // m/s, at once, regardless of mass
};

// Bit flags for Rigidbody::constraints.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1 << 1;
    static constexpr int FreezePositionY = 1 << 2;
    static constexpr int FreezePositionZ = 1 << 3;
    static constexpr int FreezeRotationX = 1 << 4;
    static constexpr int FreezeRotationY = 1 << 5;
    static constexpr int FreezeRotationZ = 1 << 6;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.f;         // kg; values below 1e-7 count as 1e-7
    float drag = 0.f;         // 1/s: velocity loses drag * dt of itself per step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.f;  // rad/s

    Vector3 velocity;
    Vector3 angularVelocity;

    // Ignored by kinematic bodies; wakes a sleeping body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from position that falls off linearly to nothing at radius (radius 0:
    // no falloff). upwardsModifier lowers the apparent centre of the push by that many
    // units, which lifts the body.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Applied at the next fixed step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 position() const;
    Quaternion rotation() const;

    // A sleeping body is not integrated until WakeUp or a force.
    void Sleep();
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Rigidbodies alive in the process; colliders skip looking for one when there are none.
    static int liveCount() { return liveCount_; }

    // Internal, run by the PhysicsWorld every fixed step: pending moves, then (dynamic and
    // awake) forces, gravity, drag and the new pose. Clears the accumulated forces.
    void Integrate(float dt, Vector3 gravity);
    // Internal: lift the body by `lift` after its lowest point sank below the ground.
    void RestOnGround(float lift, float dt, Vector3 gravity);

    // Room for the ground test's list of `count` colliders, so the first test after the
    // body starts moving allocates nothing.
    void ReserveColliders(std::size_t count) { colliders_.reserve(count); }

private:
    float SafeMass() const { return mass < 1e-7f ? 1e-7f : mass; }
    Vector3 InverseInertia() const;
    void ApplyConstraints();

    static inline int liveCount_ = 0;

    PhysicsWorld* world_ = nullptr;
    int bodyIndex_ = -1;  // slot in world_'s body list, -1 while not registered
    // The colliders on its object and below, inactive ones too, as of
    // SceneObject::structureVersion() collidersVersion_: the ground test asks every step.
    std::vector<Collider*> colliders_;

    uint64_t collidersVersion_ = ~uint64_t{0};
    Vector3 acceleration_;         // from Force and Acceleration since the last step
    Vector3 angularAcceleration_;
    Vector3 pendingPosition_;
    Quaternion pendingRotation_;
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    bool sleeping_ = false;

    friend class PhysicsWorld;
};

}  // namespace engine
