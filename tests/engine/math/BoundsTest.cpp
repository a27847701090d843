/*
 * Checks the axis-aligned box: its two ways of construction, containment, overlap, growth and
 * distance to a point. Extents are half the size, and faces belong to the box, so touching counts
 * as inside and as intersecting.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BoundsTest, ConstructionAndContainment) {
    Bounds b = Bounds::FromCenterSize(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(Bounds::FromMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6)), b);
    EXPECT_TRUE(b.Contains(Vector3(0, 0, 0)));  // faces are inside
    EXPECT_TRUE(b.Contains(Vector3(2, 4, 6)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));
}

TEST(BoundsTest, IntersectsAndEncapsulate) {
    Bounds a = Bounds::FromMinMax(Vector3(0, 0, 0), Vector3(1, 1, 1));
    EXPECT_TRUE(a.Intersects(Bounds::FromMinMax(Vector3(1, 0, 0), Vector3(2, 1, 1))));  // touching
    EXPECT_FALSE(a.Intersects(Bounds::FromMinMax(Vector3(0, 1.1f, 0), Vector3(1, 2, 1))));
    // Each axis grows on its own: x reaches down to -1, y up to 3, and z stays 0 to 1 because 0.5
    // is already inside.
    a.Encapsulate(Vector3(-1, 3, 0.5f));
    EXPECT_EQ(a.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(a.max(), Vector3(1, 3, 1));
    a.Encapsulate(Bounds::FromMinMax(Vector3(0, 0, -2), Vector3(0, 0, 0)));
    EXPECT_EQ(a.min(), Vector3(-1, 0, -2));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    Bounds b = Bounds::FromMinMax(Vector3(0, 0, 0), Vector3(2, 2, 2));
    EXPECT_EQ(b.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1));
    EXPECT_EQ(b.SqrDistance(Vector3(1, 1, 1)), 0);
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 1, -3)), Vector3(2, 1, 0));
    // Each coordinate is clamped to the box, (5, 1, -3) to (2, 1, 0), which leaves 9 + 0 + 9 = 18.
    EXPECT_EQ(b.SqrDistance(Vector3(5, 1, -3)), 18);
    EXPECT_EQ(b.SqrDistance(Vector3(3, 3, 3)), 3);
}

}  // namespace
}  // namespace engine
