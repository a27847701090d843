#pragma once
// Transform: local position, rotation and scale relative to the parent, and the world
// pose derived from them. World values are computed from the chain of parents on each
// read (hierarchies here are shallow), so nothing can go stale.
//
// Change stamps: every change of the local pose or of the parent takes the next value of
// a process-wide counter, so a cache of a world pose (the physics world's shapes) holds
// until ChangedSince(the counter as it read it) says this transform or a parent moved.
#include <cstdint>
#include <vector>

#include "engine/log/Assert.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // The change counter now; a later change of this transform or a parent is seen by
    // ChangedSince(it).
    static uint64_t changeClock() { return changeClock_; }
    bool ChangedSince(uint64_t clock) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changed_ > clock) return true;
        return false;
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Self: v is first rotated by this transform's world rotation.
    void Translate(Vector3 v, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (position, rotation, scale as far as a
    // scale can be kept); otherwise the local values stay and the world pose moves.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    using ChildList = std::vector<Transform*, ObjectStorageAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for `count` children, so a parent that gathers many keeps off the heap.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Null for an index outside 0..childCount() - 1.
    Transform* GetChild(int index) const {
        const bool inside = index >= 0 && index < childCount();
        CHAMBER_ASSERT(inside);
        return inside ? children_[static_cast<std::size_t>(index)] : nullptr;
    }
    Transform* Find(std::string_view childName) const;  // "Child/Grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    void Fields(FieldVisitor& v) override;

    // Internal: unlink from parent and children without touching world poses.
    void DetachForDestroy();

private:
    void Touch() { changed_ = ++changeClock_; }

    static inline uint64_t changeClock_ = 0;
    uint64_t changed_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    ChildList children_;
};

}  // namespace engine

// SceneObject lookups that walk the hierarchy need the complete Transform.

namespace engine {

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
