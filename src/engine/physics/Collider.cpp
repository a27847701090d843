/*
 * Turns a collider's local settings and its Transform into a world-space shape, and keeps its
 * registration with the PhysicsWorld in step with enabling and disabling. WriteWorldShape does the
 * geometry for every shape type; worldShape and ClosestPoint run it afresh on each call, while
 * bounds first asks the world for a cached result. OnEnable takes a slot and OnDisable gives it
 * up, but the pointer to the world stays set so that OnDestroy can still report to it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// GetComponentInParent<Rigidbody>, by the exact type (Rigidbody is final) instead of a cast
// per component: asked again for every collider after any change of structure anywhere.
Rigidbody* FindBody(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent())
        for (const auto& owned : t->gameObject().components()) {
            // A destroyed Rigidbody can still be in the list; it is passed over and the search
            // goes on, up to the parents if need be. The exact type match is what makes the
            // static_cast valid.
            Component* c = owned.get();
            if (typeid(*c) == typeid(Rigidbody) && !c->lifecycle().destroyed) return static_cast<Rigidbody*>(c);
        }
    return nullptr;
}

}  // namespace

Collider::~Collider() {
    // Normally OnDisable has already left the world; this covers a collider freed while
    // still registered.
    if (world_ && proxy_ >= 0) world_->RemoveCollider(proxy_);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every pair and contact of every step: the parent walk runs again only
    // after the objects' structure changed.
    if (bodyVersion_ != SceneObject::structureVersion()) {
        // With no live Rigidbody the parent walk is skipped. A null answer is cached like any
        // other, and the cached pointer is not checked again until the structure version changes.
        body_ = Rigidbody::liveCount() > 0 ? FindBody(transform()) : nullptr;
        bodyVersion_ = SceneObject::structureVersion();
    }
    return body_;
}

Bounds Collider::WriteWorldShape(WorldShape& shape, const Transform& t) const {
    Vector3 position, scale;
    Quaternion rotation;
    if (!t.parent()) {  // the common case reads the local pose without walking up
        position = t.localPosition();
        rotation = t.localRotation();
        scale = t.localScale();
    } else {
        position = t.position();
        rotation = t.rotation();
        scale = t.lossyScale();
    }
    // Exact zeros in x, y and z mean no rotation, whatever the sign of w, so the quaternion
    // products can be skipped.
    const bool unrotated = rotation.x == 0.f && rotation.y == 0.f && rotation.z == 0.f;
    // The offset keeps the sign of the scale, so a mirrored object mirrors its centre; sizes use
    // the absolute scale and stay unaffected by the mirroring.
    const Vector3 offset = Vector3::Scale(scale, center);
    const Vector3 worldCenter = position + (unrotated ? offset : rotation * offset);
    const Vector3 absScale = Abs(scale);

    switch (type_) {
        case ColliderType::Box:
            return shape.SetBox(worldCenter, Vector3::Scale(static_cast<const BoxCollider*>(this)->size, absScale) * 0.5f,
                                rotation);
        case ColliderType::Mesh:
            return shape.SetBox(worldCenter, Vector3::Scale(static_cast<const MeshCollider*>(this)->size, absScale) * 0.5f,
                                rotation);
        case ColliderType::Sphere: {
            float s = std::max({absScale.x, absScale.y, absScale.z});
            return shape.SetSphere(worldCenter, static_cast<const SphereCollider*>(this)->radius * s);
        }
        case ColliderType::Capsule: {
            const auto& capsule = *static_cast<const CapsuleCollider*>(this);
            // Keeps the index within the three axes whatever direction holds: 7 is treated as z.
            const int axis = std::clamp(capsule.direction, 0, 2);
            const float along = absScale[axis];
            const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            const float radius = std::fabs(capsule.radius) * across;
            // Half the distance between the two cap centres. Radius 0.5 and height 2 along y at
            // scale 1 give 1 - 0.5 = 0.5. At scale (3, 1, 1) the radius becomes 1.5 and 1 - 1.5 is
            // clamped to 0, so both ends meet and the shape is a sphere.
            const float half = std::max(0.f, std::fabs(capsule.height) * along * 0.5f - radius);
            Vector3 dir;
            dir[axis] = 1.f;
            if (!unrotated) dir = rotation * dir;
            return shape.SetCapsule(worldCenter - dir * half, worldCenter + dir * half, radius);
        }
    }
    return shape.SetSphere(worldCenter, 0.f);
}

Collider::ShapeInputs Collider::shapeInputs() const {
    ShapeInputs in;
    in.values[0] = center.x;
    in.values[1] = center.y;
    in.values[2] = center.z;
    in.trigger = isTrigger;
    auto size = [&in](Vector3 v) {
        in.values[3] = v.x;
        in.values[4] = v.y;
        in.values[5] = v.z;
    };
    switch (type_) {
        case ColliderType::Box: size(static_cast<const BoxCollider*>(this)->size); break;
        case ColliderType::Mesh: size(static_cast<const MeshCollider*>(this)->size); break;
        case ColliderType::Sphere: in.values[3] = static_cast<const SphereCollider*>(this)->radius; break;
        case ColliderType::Capsule: {
            const auto& capsule = *static_cast<const CapsuleCollider*>(this);
            in.values[3] = capsule.radius;
            in.values[4] = capsule.height;
            in.values[5] = static_cast<float>(capsule.direction);
            break;
        }
    }
    // Tells apart shapes whose other values agree: a sphere of radius 1 and a box of size (1, 0,
    // 0) with the same centre fill the first six slots alike.
    in.values[6] = static_cast<float>(type_);
    return in;
}

WorldShape Collider::worldShape() const {
    WorldShape shape;
    WriteWorldShape(shape, transform());
    return shape;
}

Bounds Collider::bounds() const {
    // Static colliders are asked often (the bot's look at the track, ground tests): the
    // world's shape serves while nothing it was made from has changed.
    Bounds cached;
    if (world_ && world_->CachedBounds(*this, cached)) return cached;
    return worldShape().bounds();
}

Vector3 Collider::ClosestPoint(Vector3 worldPoint) const { return worldShape().ClosestPoint(worldPoint); }

void Collider::OnEnable() {
    // A second enable without a disable between keeps the slot it has instead of registering
    // twice.
    if (proxy_ >= 0) return;
    world_ = &gameObject().engine().Service<PhysicsWorld>();
    proxy_ = world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ && proxy_ >= 0) world_->ColliderDisabled(*this);
    // Cleared only after the world has been told, since the call above still needs the slot
    // number. From here on the destructor will not remove the collider again.
    proxy_ = -1;
}

void Collider::OnDestroy() {
    // Tests only the world, not the slot: a collider that was disabled earlier has no slot left
    // but must still be reported.
    if (world_) world_->ColliderDestroyed(*this);
}

void Collider::Fields(FieldVisitor& v) {
    Field(v, "isTrigger", isTrigger);
    Field(v, "center", center);
}

}  // namespace engine
