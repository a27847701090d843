/*
 * Keeps each object's pose relative to its parent and works out world values by walking up the
 * parent chain when asked. World setters convert into the parent's space and store only local
 * values, so moving a parent carries its subtree along. The hierarchy is held from both ends,
 * parent pointer and ordered child list, with the scene's root list standing in for a missing
 * parent; SetParent and SetSiblingIndex keep these in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// An axis with zero scale gives 0 instead of infinity, so points under a flattened parent still
// convert to finite values.
Vector3 Divide(Vector3 a, Vector3 b) {
    auto safe = [](float x, float y) { return y == 0.f ? 0.f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

// Moves an object and its subtree to another scene's ownership.
void MoveToScene(SceneObject& object, Scene& target) {
    // Scenes own their objects singly, not as trees, so each child has to be handed over as well.
    if (&object.scene() == &target) return;
    Scene& source = object.scene();
    target.AdoptObject(source.ReleaseObject(object));
    for (Transform* child : object.transform().children()) MoveToScene(child->gameObject(), target);
}

}  // namespace

Transform::~Transform() = default;

// Scales, rotates, then moves. Unrotated at x = 1 with scale 2, local x = 3 becomes 1 + 2 * 3 = 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    // Applying each level's local TRS up the chain is exactly the product of the matrices.
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the steps in reverse, outermost parent first: (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it is only an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
    Touch();
}

void Transform::Translate(Vector3 v, Space space) {
    Vector3 delta = space == Space::Self ? rotation() * v : v;
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // IsChildOf also counts the transform itself and looks at every ancestor.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle

    // Read while the old parent is still linked, as these values depend on it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    SceneObject& object = gameObject();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        // Must come before parent_ changes hands and the object moves scene, since it has to leave
        // the root list of its old scene.
        object.scene().RemoveRoot(object);
    }
    parent_ = parent;
    Touch();
    SceneObject::NoteStructureChanged();
    SceneObject::NoteArrival();
    if (parent_) {
        MoveToScene(object, parent_->gameObject().scene());
        parent_->children_.push_back(this);
    } else {
        object.scene().AddRoot(object);
    }

    // The setters convert through parent_, so the new link must be in place. A world scale of 6
    // under a parent of scale 3 is stored as 2.
    if (worldPositionStays) {
        SetRotation(worldRot);
        SetLocalScale(parent_ ? Divide(worldScale, parent_->lossyScale()) : worldScale);
        SetPosition(worldPos);
    }
    // Comes last, when the links and scene are settled. Objects under construction skip it.
    if (!object.constructing()) object.engine().lifecycle().RefreshActive(object);
}

// Each part names a direct child, and the first match in sibling order wins without backtracking.
// "a/b" looks for "a", then "b" below it; an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = gameObject().scene().rootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    SceneObject::NoteArrival();
    if (!parent_) {
        Scene& scene = gameObject().scene();
        scene.RemoveRoot(gameObject());
        scene.AddRoot(gameObject(), index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the index is the final position: moving A to 1 in [A, B, C]
    // gives [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::Fields(FieldVisitor& v) {
    Touch();  // a visitor may write the pose
    Field(v, "position", localPosition_);
    Field(v, "rotation", localRotation_);
    Field(v, "scale", localScale_);
}

// Drops only this transform's own links. The parent's child list and the children's parent
// pointers still name it, so those must be detached too, as the scene's destructor does for all
// its objects.
void Transform::DetachForDestroy() {
    parent_ = nullptr;
    Touch();
    SceneObject::NoteStructureChanged();
    children_.clear();
}

}  // namespace engine
