#pragma once
// Collision: what a collision callback learns about one contact, seen from the receiving
// side: the other collider, its rigidbody, how fast the two approach, and a contact point
// between the two shapes (world space). Made by the physics step for the call only.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class Collision {
public:
    Collision(Collider& other, Rigidbody* otherBody, Vector3 relativeVelocity, Vector3 point)
        : collider_(&other), rigidbody_(otherBody), relativeVelocity_(relativeVelocity), point_(point) {}

    Collider& collider() const { return *collider_; }
    Rigidbody* rigidbody() const { return rigidbody_; }
    SceneObject& gameObject() const;
    Transform& transform() const;
    // The receiver's body velocity minus the other's (a missing body counts as still).
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    Vector3 point() const { return point_; }

private:
    Collider* collider_;
    Rigidbody* rigidbody_;
    Vector3 relativeVelocity_;
    Vector3 point_;
};

}  // namespace engine
