#pragma once
// Collider: the base of the box, sphere, capsule and mesh colliders. While it is enabled
// on an active object it is registered with its engine's PhysicsWorld, which finds its
// contacts every fixed step; disabling it or deactivating its object takes it out, and its
// contacts end with an Exit on the next step. Destroying it, its object or a parent, or
// unloading its scene, ends them at its OnDestroy, with an Exit for each partner that stays.
// The world shape follows the transform's position, rotation and lossy scale.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ColliderType : uint8_t { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;  // the shape's offset from the transform's origin, local units

    ColliderType type() const { return type_; }
    // The nearest Rigidbody on this object or a parent; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // From the transform as it is now, not as of the last physics step.
    Bounds bounds() const;
    WorldShape worldShape() const;
    Vector3 ClosestPoint(Vector3 worldPoint) const;

    // Internal: worldShape() written in place, returning its bounds; t is transform().
    Bounds WriteWorldShape(WorldShape& shape, const Transform& t) const;
    // Internal: what the world shape takes from the collider itself (centre, size or
    // radius, height, axis, trigger flag), so the world can tell its cached shape still
    // holds while the transform has not changed either.
    struct ShapeInputs {
        float values[7] = {};
        bool trigger = false;
        bool operator==(const ShapeInputs& o) const {
            for (int i = 0; i < 7; ++i)
                if (values[i] != o.values[i]) return false;  // NaN never matches: it re-syncs
            return trigger == o.trigger;
        }
    };
    ShapeInputs shapeInputs() const;

    void OnEnable() override;
    void OnDisable() override;
    // A subclass that overrides this must call it.
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

protected:
    explicit Collider(ColliderType type) : type_(type) {}

private:
    friend class PhysicsWorld;
    ColliderType type_;
    PhysicsWorld* world_ = nullptr;
    int proxy_ = -1;  // slot in world_, -1 while not registered
    // The last slot it left, while that slot still holds its pairs (leftEpoch_ is then the
    // world's current step count); the slots before it are chained from there.
    uint32_t leftSlot_ = 0;
    uint64_t leftEpoch_ = 0;
    // attachedRigidbody's answer, as of SceneObject::structureVersion() bodyVersion_.
    mutable Rigidbody* body_ = nullptr;
    mutable uint64_t bodyVersion_ = ~uint64_t{0};
};

}  // namespace engine
