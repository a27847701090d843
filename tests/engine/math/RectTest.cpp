/*
 * Checks that Rect, built from x, y, width and height, includes its minimum edges but not its
 * maximum ones, and that overlap needs more than a shared edge.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
    const Rect r(10, 20, 30, 40);
    struct Case { Vector2 p; bool inside; };
    // The rectangle spans x from 10 to 40 and y from 20 to 60.
    const Case cases[] = {
        {{10, 20}, true},  {{25, 40}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.99f, 30}, false}, {{20, 19.99f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    // A negative width contains nothing, even though -1 lies between -5 and 0.
    EXPECT_FALSE(Rect(0, 0, -5, 5).Contains(Vector2(-1, 1)));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_EQ(r.center(), Vector2(5, 5));
    // The arguments are two corners, so the width is 4 - 1 = 3 and the height 8 - 2 = 6.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

}  // namespace
}  // namespace engine
