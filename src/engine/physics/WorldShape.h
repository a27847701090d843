#pragma once
// WorldShape: a collider's shape placed in the world, and the exact tests between shapes.
// A box is an oriented box (centre, unit axes, half extents), a sphere a centre and a
// radius, a capsule a segment swept by a radius. Touching counts as overlapping, as for
// Bounds. Box pairs use the separating-axis test (15 axes), an unrotated pair just its
// bounds; everything involving a sphere or capsule compares a closest-point distance
// with the radii. Lengths are world units.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    bool axisAligned = true;  // box axes are the world axes
    Vector3 center;           // capsule: the middle of its segment
    Vector3 halfExtents;      // box
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box, unit
    Vector3 halfSegment;      // capsule: center +- halfSegment are the segment's ends
    float radius = 0.f;       // sphere, capsule

    static WorldShape Box(Vector3 center, Vector3 halfExtents, Quaternion rotation);
    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Capsule(Vector3 end0, Vector3 end1, float radius);
    // The same in place, returning bounds(): the physics step rebuilds every shape each step.
    Bounds SetBox(Vector3 center, Vector3 halfExtents, Quaternion rotation);
    Bounds SetSphere(Vector3 center, float radius);
    Bounds SetCapsule(Vector3 end0, Vector3 end1, float radius);

    Bounds bounds() const;
    // The point of the shape (surface or inside) nearest to p; p itself when inside.
    Vector3 ClosestPoint(Vector3 p) const;

    static bool Overlaps(const WorldShape& a, const WorldShape& b);
};

}  // namespace engine
