/*
 * Builds boxes, spheres and capsules in world space and answers bounds, closest point and overlap
 * queries on them. Spheres and capsules are treated as a point or segment grown by a radius, so
 * their tests reduce to comparing a squared distance with a squared radius. Tests against a box
 * first move the other shape into the box's own frame, and two boxes are compared by looking for a
 * separating axis. The setters establish what the queries rely on: sizes that are not negative
 * and, for boxes, axes that match the rotation.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Slack for near-parallel box edges, whose cross product is close to zero.
constexpr float kParallelSlack = 1e-6f;

float SqrDistancePointSegment(Vector3 p, Vector3 a, Vector3 b, Vector3* closest = nullptr) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Projects p onto the line and clamps to the ends; a segment of zero length yields a. For a =
    // (0,0,0), b = (4,0,0), p = (6,3,0), t is 1.5, clamped to 1, and the squared distance is 4 + 9
    // = 13.
    float t = len2 > 0.f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    Vector3 c = a + ab * t;
    if (closest) *closest = c;
    return (p - c).sqrMagnitude();
}

// Closest points of two segments (clamped parameters on both).
float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    // Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point and is
    // never divided by.
    constexpr float eps = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a <= eps && e <= eps) return r.sqrMagnitude();
    if (a <= eps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // denom is a * e times the squared sine of the angle between the segments, hence the
            // relative threshold. For parallel segments s = 0 is as good a start as another, since
            // t follows from it and s is redone if t leaves its range.
            s = denom > eps * a * e ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // Once t is pinned to an end, the earlier s no longer fits it, so s is solved again
            // against that end point.
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Dot products with the axes undo the box's rotation, which requires the axes to be orthonormal.
Vector3 ToBoxLocal(const WorldShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    if (box.axisAligned) return d;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

Vector3 FromBoxLocal(const WorldShape& box, Vector3 local) {
    if (box.axisAligned) return box.center + local;
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// Adds up the squared excess per axis, with zero meaning inside or on the surface. For p =
// (3,0,-2) and e = (1,1,1) it is 4 + 1 = 5.
float SqrDistanceToBoxLocal(Vector3 p, Vector3 e) {
    float d2 = 0.f;
    for (int i = 0; i < 3; ++i) {
        float v = p[i], lim = e[i];
        if (v > lim) d2 += (v - lim) * (v - lim);
        else if (v < -lim) d2 += (v + lim) * (v + lim);
    }
    return d2;
}

// Squared distance from the segment p(t) = p0 + t d, t in [0, 1], to the box |x_i| <= e_i.
// The squared distance is a convex piecewise quadratic in t whose pieces change where the
// segment crosses a face plane; each piece is minimised in closed form.
float SqrDistanceSegmentBoxLocal(Vector3 p0, Vector3 d, Vector3 e) {
    // Room for both ends and at most two face crossings on each of three axes.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces never crosses them, and dividing would fail.
        if (d[i] == 0.f) continue;
        for (float face : {-e[i], e[i]}) {
            float t = (face - p0[i]) / d[i];
            if (t > 0.f && t < 1.f) cuts[n++] = t;
        }
    }
    cuts[n++] = 1.f;
    std::sort(cuts, cuts + n);
    float best = SqrDistanceToBoxLocal(p0, e);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = cuts[k], t1 = cuts[k + 1];
        // Crossing two planes at the same t, as at a box edge, leaves an empty piece.
        if (t1 <= t0) continue;
        // The midpoint lies strictly between crossings, so it tells which axes are outside for the
        // whole piece.
        Vector3 mid = p0 + d * (0.5f * (t0 + t1));
        // On this piece every axis stays above, inside or below its slab.
        float a = 0.f, b = 0.f;
        for (int i = 0; i < 3; ++i) {
            if (mid[i] <= e[i] && mid[i] >= -e[i]) continue;
            float lim = mid[i] > e[i] ? e[i] : -e[i];
            a += d[i] * d[i];
            b += d[i] * (p0[i] - lim);
        }
        // The minimum of the quadratic is at -b / a, held to the piece; with a = 0 the distance is
        // constant there. For p0 = (0,3,0), d = (4,-4,0), e = (1,1,1), the piece from 0.25 to 0.5
        // has a = 32 and b = -12, so t = 0.375 gives the point (1.5,1.5,0) and squared distance
        // 0.5, the smallest of all pieces.
        float t = a > 0.f ? std::clamp(-b / a, t0, t1) : t0;
        best = std::min(best, SqrDistanceToBoxLocal(p0 + d * t, e));
        if (best == 0.f) break;
    }
    return best;
}

// Separating axis test: two boxes are apart exactly when their projections are disjoint on one of
// 15 axes, the three face normals of each and the nine edge cross products. It works in a's frame
// and stops at the first gap.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    if (a.axisAligned && b.axisAligned) return a.bounds().Intersects(b.bounds());
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            // The slack only widens the projected extents. Without it, a cross product near zero
            // would compare rounding noise with rounding noise and could report a gap between
            // overlapping boxes.
            absR[i][j] = std::fabs(R[i][j]) + kParallelSlack;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    // a's face normals
    for (int i = 0; i < 3; ++i) {
        // Half the width of b along a's axis i. A cube of half extent 1 turned 45 degrees about z
        // measures 1.414 along x, so against an equal unturned cube the gap opens beyond 2.414.
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // b's face normals
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(dist) > ra + eb[j]) return false;
    }
    // edge cross products a_i x b_j
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product has no component along a's axis i, which leaves two terms per box.
            // It is not normalized, as its length scales both sides of the comparison alike.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

bool BoxRound(const WorldShape& box, const WorldShape& round) {
    // The round shape touches when its core is within radius of the box; exact tangency counts as
    // touching.
    float r2 = round.radius * round.radius;
    if (round.kind == ShapeKind::Sphere)
        return SqrDistanceToBoxLocal(ToBoxLocal(box, round.center), box.halfExtents) <= r2;
    Vector3 p0 = ToBoxLocal(box, round.center - round.halfSegment);
    Vector3 p1 = ToBoxLocal(box, round.center + round.halfSegment);
    return SqrDistanceSegmentBoxLocal(p0, p1 - p0, box.halfExtents) <= r2;
}

bool RoundRound(const WorldShape& a, const WorldShape& b) {
    // Radii 1 and 0.5 at distance 1.5 compare 2.25 with 2.25, which still touches.
    float r = a.radius + b.radius;
    float d2;
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        d2 = (a.center - b.center).sqrMagnitude();
    } else if (a.kind == ShapeKind::Sphere) {
        d2 = SqrDistancePointSegment(a.center, b.center - b.halfSegment, b.center + b.halfSegment);
    } else if (b.kind == ShapeKind::Sphere) {
        d2 = SqrDistancePointSegment(b.center, a.center - a.halfSegment, a.center + a.halfSegment);
    } else {
        d2 = SqrDistanceSegmentSegment(a.center - a.halfSegment, a.center + a.halfSegment,
                                       b.center - b.halfSegment, b.center + b.halfSegment);
    }
    return d2 <= r * r;
}

}  // namespace

WorldShape WorldShape::Box(Vector3 center, Vector3 halfExtents, Quaternion q) {
    WorldShape s;
    s.SetBox(center, halfExtents, q);
    return s;
}

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.SetSphere(center, radius);
    return s;
}

WorldShape WorldShape::Capsule(Vector3 end0, Vector3 end1, float radius) {
    WorldShape s;
    s.SetCapsule(end0, end1, radius);
    return s;
}

Bounds WorldShape::SetBox(Vector3 c, Vector3 h, Quaternion q) {
    kind = ShapeKind::Box;
    center = c;
    // Signs are dropped because the clamps in ClosestPoint need a lower limit that is not above
    // the upper, and the projections in BoxBox need positive widths.
    halfExtents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    // An exact test for no rotation. A quarter turn also leaves the faces parallel to the world
    // axes, but takes the general path.
    axisAligned = q.x == 0.f && q.y == 0.f && q.z == 0.f;
    if (axisAligned) {
        axis[0] = Vector3::right();
        axis[1] = Vector3::up();
        axis[2] = Vector3::forward();
        return Bounds::FromCenterExtents(center, halfExtents);
    }
    // Columns of the rotation matrix of a unit quaternion.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // q must have unit length, as it is not normalized here. A quarter turn about z has z = w =
    // 0.7071, so zz and wz are 0.5 and axis[0] becomes (0,1,0), axis[1] (-1,0,0).
    axis[0] = {1.f - 2.f * (yy + zz), 2.f * (xy + wz), 2.f * (xz - wy)};
    axis[1] = {2.f * (xy - wz), 1.f - 2.f * (xx + zz), 2.f * (yz + wx)};
    axis[2] = {2.f * (xz + wy), 2.f * (yz - wx), 1.f - 2.f * (xx + yy)};
    return bounds();
}

Bounds WorldShape::SetSphere(Vector3 c, float r) {
    // Box and capsule fields keep whatever they held before, so readers have to go by kind.
    kind = ShapeKind::Sphere;
    center = c;
    radius = std::fabs(r);
    return Bounds::FromCenterExtents(center, {radius, radius, radius});
}

Bounds WorldShape::SetCapsule(Vector3 end0, Vector3 end1, float r) {
    kind = ShapeKind::Capsule;
    // The ends are recovered as center plus or minus halfSegment. Equal ends give a zero
    // halfSegment, which the distance functions handle as a point.
    center = (end0 + end1) * 0.5f;
    halfSegment = (end1 - end0) * 0.5f;
    radius = std::fabs(r);
    return bounds();
}

Bounds WorldShape::bounds() const {
    switch (kind) {
        case ShapeKind::Box: {
            if (axisAligned) return Bounds::FromCenterExtents(center, halfExtents);
            Vector3 e;
            // The extent along a world axis sums what each box axis contributes; absolute values
            // pick the farthest corner.
            for (int k = 0; k < 3; ++k)
                e[k] = std::fabs(axis[0][k]) * halfExtents.x + std::fabs(axis[1][k]) * halfExtents.y +
                       std::fabs(axis[2][k]) * halfExtents.z;
            return Bounds::FromCenterExtents(center, e);
        }
        case ShapeKind::Sphere:
            return Bounds::FromCenterExtents(center, {radius, radius, radius});
        case ShapeKind::Capsule: {
            // halfSegment may point either way, depending on the order of the ends.
            Vector3 h{std::fabs(halfSegment.x), std::fabs(halfSegment.y), std::fabs(halfSegment.z)};
            return Bounds::FromCenterExtents(center, h + Vector3(radius, radius, radius));
        }
    }
    return {};
}

Vector3 WorldShape::ClosestPoint(Vector3 p) const {
    switch (kind) {
        case ShapeKind::Box: {
            Vector3 local = ToBoxLocal(*this, p);
            Vector3 clamped{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                            std::clamp(local.y, -halfExtents.y, halfExtents.y),
                            std::clamp(local.z, -halfExtents.z, halfExtents.z)};
            // A point inside is its own closest point, and returning p itself spares it the
            // rounding of a trip through the box frame.
            return clamped == local ? p : FromBoxLocal(*this, clamped);
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            Vector3 core = center;
            if (kind == ShapeKind::Capsule) SqrDistancePointSegment(p, center - halfSegment, center + halfSegment, &core);
            Vector3 d = p - core;
            float len2 = d.sqrMagnitude();
            // Also covers p lying on the core, where the division below would be by zero. Outside,
            // radius 2 at distance 5 scales d by 0.4.
            if (len2 <= radius * radius) return p;
            return core + d * (radius / std::sqrt(len2));
        }
    }
    return p;
}

// Overlap is symmetric, so the arguments may be swapped to put the box first, as BoxRound
// requires.
bool WorldShape::Overlaps(const WorldShape& a, const WorldShape& b) {
    const bool aBox = a.kind == ShapeKind::Box, bBox = b.kind == ShapeKind::Box;
    if (aBox && bBox) return BoxBox(a, b);
    if (aBox) return BoxRound(a, b);
    if (bBox) return BoxRound(b, a);
    return RoundRound(a, b);
}

}  // namespace engine
