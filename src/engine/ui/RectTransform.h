#pragma once
// RectTransform: the rectangle of an interface element, next to its Transform. The
// rectangle hangs from two anchor points given as fractions of the parent rectangle
// (anchorMin, anchorMax); its size is the anchors' span plus sizeDelta; the pivot (a
// fraction of the own rectangle) sits at anchoredPosition from the pivot-weighted
// point between the anchors.
//
// The Transform stays the one owner of the position: anchoredPosition is read from and
// written to the local position (so moving the Transform, e.g. by a tween, moves the
// rectangle). Changing anchors, pivot or size keeps anchoredPosition and re-places the
// children, which keep theirs. The parent rectangle is the RectTransform on the parent
// object; an element without one (a canvas root) has a rectangle of sizeDelta around
// its pivot. Units are those of the parent's local space: canvas units under a canvas,
// whose root maps them to screen pixels.
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);

    // Offsets of the lower-left and upper-right corners from their anchors. Setting one
    // keeps the other corner where it is.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Sets sizeDelta so the rectangle is `size` wide (or high) with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this object's local space (the pivot is the origin).
    Rect rect() const;
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& out) const;
    void GetWorldCorners(std::array<Vector3, 4>& out) const;
    // Axis-aligned bounds of the world corners' x and y: screen pixels under a
    // screen-overlay canvas.
    Rect worldRect() const;
    // Is a world (for an overlay canvas: screen) point inside the rectangle, allowing for
    // rotation and scale. A rectangle scaled to nothing contains nothing.
    bool ContainsWorldPoint(Vector2 point) const;

    RectTransform* parentRect() const;

    void Fields(FieldVisitor& v) override;

private:
    Rect RectIn(Vector2 parentSize) const;
    Vector2 AnchorReference(const Rect& parent) const;
    Rect ParentRectOrEmpty() const;
    void SetLocalXY(Vector2 xy);
    // Applies a change of the own layout values, keeping anchoredPosition.
    template <class Change>
    void Relayout(Change change);
    void ParentRectChanged(const Rect& oldParent, const Rect& newParent);
    void ChildrenRectChanged(const Rect& oldOwn, const Rect& newOwn);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
