#pragma once
// Axis-aligned box stored as center and extents (half the size). There is deliberately no
// two-vector constructor, since "center, size" and "center, extents" are both common
// readings: use FromCenterSize, FromCenterExtents or FromMinMax.
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;

    static constexpr Bounds FromCenterExtents(Vector3 center, Vector3 extents) {
        Bounds b;
        b.center = center;
        b.extents = extents;
        return b;
    }
    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) {
        return FromCenterExtents(center, size * 0.5f);
    }
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return FromCenterExtents((min + max) * 0.5f, (max - min) * 0.5f);
    }

    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vector3 mn, Vector3 mx) { *this = FromMinMax(mn, mx); }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

    // Faces count as inside.
    constexpr bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Touching faces intersect.
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    constexpr void Encapsulate(const Bounds& o) {
        SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
    }
    // The point itself when inside.
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
    }
    // Squared distance from p to the box; 0 inside.
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
