/*
 * Computes an element's rectangle on demand from its parent's rectangle and its own anchors, pivot
 * and size delta, while the position lives only in the Transform. The layout setters go through
 * Relayout, which keeps anchoredPosition and, if the rectangle changed, passes the old and new
 * ones down the tree so that RectTransform children can shift by the difference. Offsets are
 * derived from position and size, and setting one writes both.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Looks at the direct parent only: a plain object in between cuts the element off from rectangles
// higher up.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
    RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect();
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 380, and pivot
    // 0.5 puts the left edge at -190.
    Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The pivot picks the point between the anchors: for a parent from -200 to 200 and anchors 0
    // and 1, pivot 0 gives -200 and pivot 0.5 gives 0. When both anchors coincide, the pivot makes
    // no difference.
    Vector2 weighted = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Vector2::Scale(parent.size(), weighted);
}

Rect RectTransform::rect() const { return RectIn(ParentRectOrEmpty().size()); }

void RectTransform::SetLocalXY(Vector2 xy) {
    Transform& t = transform();
    Vector3 p = t.localPosition();
    t.SetLocalPosition(Vector3(xy.x, xy.y, p.z));
}

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - AnchorReference(ParentRectOrEmpty());
}

void RectTransform::SetAnchoredPosition(Vector2 v) { SetLocalXY(AnchorReference(ParentRectOrEmpty()) + v); }

template <class Change>
void RectTransform::Relayout(Change change) {
    const Rect parent = ParentRectOrEmpty();
    // Must be read before change() runs, while the local position still matches the old anchors
    // and pivot. For a parent from -200 to 200, moving both anchors from 0.5 to 1 shifts the
    // reference from 0 to 200, so an element anchored at 10 goes from local 10 to 210.
    const Vector2 anchored = transform().localPosition().xy() - AnchorReference(parent);
    const Rect oldOwn = RectIn(parent.size());
    change();
    SetLocalXY(AnchorReference(parent) + anchored);
    const Rect newOwn = RectIn(parent.size());
    if (oldOwn != newOwn) ChildrenRectChanged(oldOwn, newOwn);
}

void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    // Moving by the difference of the two references keeps anchoredPosition without reading the
    // parent, whose rectangle has already changed by now. That is why the old one is handed down.
    SetLocalXY(transform().localPosition().xy() + AnchorReference(newParent) - AnchorReference(oldParent));
    const Rect oldOwn = RectIn(oldParent.size());
    const Rect newOwn = RectIn(newParent.size());
    // An element whose own rectangle stayed the same ends the descent, since its children have
    // nothing to adapt to.
    if (oldOwn != newOwn) ChildrenRectChanged(oldOwn, newOwn);
}

void RectTransform::ChildrenRectChanged(const Rect& oldOwn, const Rect& newOwn) {
    // Inactive children too: layout does not depend on activity.
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->ParentRectChanged(oldOwn, newOwn);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Relayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Relayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Relayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    Relayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Relayout([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper-right corner stays: the size grows by what the lower-left corner moved
    // down, and the pivot moves by its share of that.
    const Vector2 shift = v - offsetMin();
    // With pivot 0.5, sizeDelta 100 and position 0, the offsets are -50 and 50. Setting the lower
    // one to -70 gives a shift of -20, position -10 and sizeDelta 120, which leaves the upper one
    // at 50.
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(shift, Vector2::one() - pivot_);
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - offsetMax();
    // The pivot is measured from the lower-left corner, so it moves by its own fraction of the
    // shift; at pivot 0 only the size changes.
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(shift, pivot_);
    SetSizeDelta(sizeDelta_ + shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentRectOrEmpty().size()[i];
    Vector2 delta = sizeDelta_;
    // A parent 400 wide with anchors 0.25 and 0.75 already spans 200, so a requested width of 150
    // needs a delta of -50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& out) const {
    const Rect r = rect();
    out[0] = Vector3(r.xMin(), r.yMin(), 0.f);
    out[1] = Vector3(r.xMin(), r.yMax(), 0.f);
    out[2] = Vector3(r.xMax(), r.yMax(), 0.f);
    out[3] = Vector3(r.xMax(), r.yMin(), 0.f);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& out) const {
    GetLocalCorners(out);
    const Transform& t = transform();
    for (Vector3& c : out) c = t.TransformPoint(c);
}

Rect RectTransform::worldRect() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    Vector2 lo = c[0].xy(), hi = c[0].xy();
    // The rotated corners can fall in any order, so the bounds are searched for rather than taken
    // from fixed corners.
    for (const Vector3& p : c) {
        lo = Vector2::Min(lo, p.xy());
        hi = Vector2::Max(hi, p.xy());
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // A zero scale has no inverse that could bring the point back into local space.
    if (scale.x == 0.f || scale.y == 0.f) return false;
    const Vector3 local = t.InverseTransformPoint(Vector3(point.x, point.y, t.position().z));
    const Rect r = rect();
    // Edges inclusive on both sides: a point on a button's border counts as on it.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::Fields(FieldVisitor& v) {
    // Through the setters, so whichever of parent and child a loader fills first, every
    // element ends up at its anchoredPosition inside its parent's final rectangle.
    Vector2 value = anchorMin_;
    Field(v, "anchorMin", value);
    // Writing only on a difference spares a relayout of the children when the visitor merely reads
    // or leaves the value alone.
    if (value != anchorMin_) SetAnchorMin(value);
    value = anchorMax_;
    Field(v, "anchorMax", value);
    if (value != anchorMax_) SetAnchorMax(value);
    value = pivot_;
    Field(v, "pivot", value);
    if (value != pivot_) SetPivot(value);
    value = sizeDelta_;
    Field(v, "sizeDelta", value);
    if (value != sizeDelta_) SetSizeDelta(value);
    // Position comes last because it is converted to a local position through the anchors and
    // pivot, which have to be final by then. Comparing with this saved reading avoids rewriting
    // the Transform for an unchanged value.
    const Vector2 anchored = anchoredPosition();
    value = anchored;
    Field(v, "anchoredPosition", value);
    if (value != anchored) SetAnchoredPosition(value);
}

}  // namespace engine
