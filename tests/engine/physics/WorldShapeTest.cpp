/*
 * Checks the overlap test between boxes, spheres and capsules, and the world bounds of colliders
 * placed by a transform. Hand-made pairs sit just on either side of contact, and random pairs are
 * then compared with a slower distance search that relies only on ClosestPoint. The placement
 * cases set a transform, add a collider through a callback and compare its bounds with values
 * worked out by hand. A last test repeats this through a scaled parent.
 */
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

// Turns a box so that its edges point along x and z and its faces along the diagonals.
const Quaternion kYaw45 = Quaternion::Euler(0.f, 45.f, 0.f);

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlaps;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Both argument orders must agree, so a pair of different kinds can't give an answer that depends
// on which shape comes first.
TEST_P(ShapeOverlap, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(WorldShape::Overlaps(c.a, c.b), c.overlaps);
    EXPECT_EQ(WorldShape::Overlaps(c.b, c.a), c.overlaps);
}

// Half extents, so the boxes built from it have sides of 1.
const Vector3 kHalf{0.5f, 0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        // A unit box turned 45° about y reaches x = 0.707 with its edge, not its face.
        OverlapCase{"RotatedBoxEdgeReachesSphere", WorldShape::Box({}, kHalf, kYaw45),
                    WorldShape::Sphere({0.75f, 0.f, 0.f}, 0.1f), true},
        OverlapCase{"UnrotatedBoxMissesThatSphere", WorldShape::Box({}, kHalf, Quaternion::identity()),
                    WorldShape::Sphere({0.75f, 0.f, 0.f}, 0.1f), false},
        // Near the unrotated corner, but inside the rotated box's bounds only.
        OverlapCase{"RotatedBoxMissesSphereInItsBounds", WorldShape::Box({}, kHalf, kYaw45),
                    WorldShape::Sphere({0.55f, 0.f, 0.55f}, 0.1f), false},
        OverlapCase{"UnrotatedBoxCornerTouchesIt", WorldShape::Box({}, kHalf, Quaternion::identity()),
                    WorldShape::Sphere({0.55f, 0.f, 0.55f}, 0.1f), true},
        OverlapCase{"SpheresTouching", WorldShape::Sphere({}, 1.f), WorldShape::Sphere({1.5f, 0.f, 0.f}, 0.5f), true},
        OverlapCase{"SpheresApart", WorldShape::Sphere({}, 1.f), WorldShape::Sphere({1.6f, 0.f, 0.f}, 0.5f), false},
        // Two diamonds (boxes turned 45°) side by side: their bounds overlap, their
        // edges stay apart.
        OverlapCase{"DiamondsApart", WorldShape::Box({}, kHalf, kYaw45),
                    WorldShape::Box({1.3f, 0.f, 1.3f}, kHalf, kYaw45), false},
        OverlapCase{"DiamondsTouching", WorldShape::Box({}, kHalf, kYaw45),
                    WorldShape::Box({0.7f, 0.f, 0.7f}, kHalf, kYaw45), true},
        // A capsule lying across the top of a box, missing it by 0.05.
        OverlapCase{"CapsuleOverBox", WorldShape::Box({}, kHalf, Quaternion::identity()),
                    WorldShape::Capsule({-2.f, 0.8f, 0.f}, {2.f, 0.8f, 0.f}, 0.25f), false},
        OverlapCase{"CapsuleOnBox", WorldShape::Box({}, kHalf, Quaternion::identity()),
                    WorldShape::Capsule({-2.f, 0.7f, 0.f}, {2.f, 0.7f, 0.f}, 0.25f), true},
        // Crossed capsules, closest at their middles.
        OverlapCase{"CapsulesCrossing", WorldShape::Capsule({-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.2f),
                    WorldShape::Capsule({0.f, 0.35f, -1.f}, {0.f, 0.35f, 1.f}, 0.2f), true},
        OverlapCase{"CapsulesCrossingApart", WorldShape::Capsule({-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.2f),
                    WorldShape::Capsule({0.f, 0.45f, -1.f}, {0.f, 0.45f, 1.f}, 0.2f), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact tests against an independent reference: alternating projections onto two
// convex sets converge to the closest pair, so their distance says touching or apart.
float ReferenceDistance(const WorldShape& a, const WorldShape& b) {
    // Works only if ClosestPoint returns a point inside the shape unchanged; then overlapping
    // shapes end with pa and pb together and a distance near 0.
    Vector3 pa = a.center, pb = b.center;
    for (int i = 0; i < 3000; ++i) {
        Vector3 before = pa;
        pb = b.ClosestPoint(pa);
        pa = a.ClosestPoint(pb);
        // Stops once a round moves pa by less than 1e-7. Nearly touching shapes can converge
        // slowly, so the loop is also capped and may leave a small remainder.
        if ((pa - before).sqrMagnitude() < 1e-14f) break;
    }
    return (pa - pb).magnitude();
}

TEST(WorldShapeTest, RandomPairsAgreeWithAlternatingProjections) {
    // A fixed seed repeats the same pairs on each run of a build, so the index in a failure
    // message is enough to find the pair again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    // Centres lie within 1 of the origin on each axis and sizes stay below that scale, which
    // yields a good share of both overlapping and separate pairs. The added minimum, such as 0.2
    // or 0.05, keeps a size from reaching zero.
    auto randomShape = [&](int kind) {
        Vector3 c{u(rng), u(rng), u(rng)};
        switch (kind) {
            case 0:
                return WorldShape::Box(c, {0.2f + 0.4f * std::abs(u(rng)), 0.2f + 0.4f * std::abs(u(rng)), 0.1f + 0.5f * std::abs(u(rng))},
                                       Quaternion::Euler(180 * u(rng), 180 * u(rng), 180 * u(rng)));
            case 1: return WorldShape::Sphere(c, 0.1f + 0.4f * std::abs(u(rng)));
            default: {
                // The segment is centred on c and its length varies with d; a very short one makes
                // the capsule almost a sphere.
                Vector3 d{u(rng), u(rng), u(rng)};
                return WorldShape::Capsule(c - d * 0.5f, c + d * 0.5f, 0.05f + 0.3f * std::abs(u(rng)));
            }
        }
    };
    int checked[2] = {};
    for (int i = 0; i < 3000; ++i) {
        // The two indices run through all nine ordered pairs of kinds: i = 5 gives 2 and 1, a
        // capsule against a sphere.
        WorldShape a = randomShape(i % 3), b = randomShape((i / 3) % 3);
        float d = ReferenceDistance(a, b);
        if (d > 1e-4f && d < 2e-2f) continue;  // too close to call for the reference
        const bool touching = d <= 1e-4f;
        // Stops at the first disagreement, since the same error would probably repeat over many
        // pairs.
        ASSERT_EQ(WorldShape::Overlaps(a, b), touching) << "pair " << i << " reference distance " << d;
        // The bool serves as index: 0 counts separate pairs, 1 touching ones.
        ++checked[touching];
        if (!touching) {
            EXPECT_FALSE(WorldShape::Overlaps(b, a));
        }
    }
    // Guards against a run that passes because nearly all pairs were skipped or fell on one side.
    EXPECT_GT(checked[0], 400);
    EXPECT_GT(checked[1], 400);
}

// --- colliders placed by their transforms --------------------------------------------

struct PlacedCase {
    const char* name;
    std::function<Collider&(SceneObject&)> add;
    Vector3 position, eulerDegrees, scale;
    Bounds expected;
};

class ColliderPlacement : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(ColliderPlacement, BoundsFollowPositionRotationAndScale) {
    const PlacedCase& c = GetParam();
    physics_test::PhysicsScene s;
    SceneObject& o = s.scene.CreateObject("o");
    o.transform().SetPosition(c.position);
    o.transform().SetEulerAngles(c.eulerDegrees);
    o.transform().SetLocalScale(c.scale);
    // The transform is complete before the collider is added, and no Step runs in between, so
    // bounds() must give the world pose without one.
    Bounds b = c.add(o).bounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min()[k], c.expected.min()[k], 1e-4f) << k;
        EXPECT_NEAR(b.max()[k], c.expected.max()[k], 1e-4f) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderPlacement,
    ::testing::Values(
        PlacedCase{"BoxOffsetAndScaled",
                   [](SceneObject& o) -> Collider& {
                       // Offset and size both scale: the centre moves to 1 * 2 = 2 and the half
                       // length becomes 1 * 2 = 2, so x runs from 0 to 4.
                       auto& b = o.AddComponent<BoxCollider>();
                       b.size = {2.f, 1.f, 1.f};
                       b.center = {1.f, 0.f, 0.f};
                       return b;
                   },
                   {0.f, 1.f, 10.f}, {}, {2.f, 1.f, 1.f}, Bounds::FromMinMax({0.f, 0.5f, 9.5f}, {4.f, 1.5f, 10.5f})},
        // Turned 90° about y, the long local x side lies along world z.
        PlacedCase{"BoxTurnedQuarter",
                   [](SceneObject& o) -> Collider& {
                       // The half length of 2 moves from x to z, and the other two half sizes stay
                       // 0.5.
                       auto& b = o.AddComponent<BoxCollider>();
                       b.size = {4.f, 1.f, 1.f};
                       return b;
                   },
                   {}, {0.f, 90.f, 0.f}, Vector3::one(), Bounds::FromMinMax({-0.5f, -0.5f, -2.f}, {0.5f, 0.5f, 2.f})},
        PlacedCase{"SphereTakesLargestScale",
                   [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
                   {}, {}, {1.f, 3.f, -2.f}, Bounds::FromCenterExtents({}, {1.5f, 1.5f, 1.5f})},
        PlacedCase{"CapsuleAlongX",
                   [](SceneObject& o) -> Collider& {
                       // Half the height scales along the capsule's axis, 1.5 * 2 = 3, while the
                       // radius follows the other axes and stays 0.25.
                       auto& c = o.AddComponent<CapsuleCollider>();
                       c.direction = 0;
                       c.radius = 0.25f;
                       c.height = 3.f;
                       return c;
                   },
                   {}, {}, {2.f, 1.f, 1.f}, Bounds::FromCenterExtents({}, {3.f, 0.25f, 0.25f})},
        PlacedCase{"ShortCapsuleIsASphere",
                   [](SceneObject& o) -> Collider& {
                       // A height of 0.5 is less than the diameter, so the radius of 0.5 decides
                       // the extent on all axes.
                       auto& c = o.AddComponent<CapsuleCollider>();
                       c.height = 0.5f;
                       return c;
                   },
                   {}, {}, Vector3::one(), Bounds::FromCenterExtents({}, {0.5f, 0.5f, 0.5f})},
        PlacedCase{"MeshIsItsBox",
                   [](SceneObject& o) -> Collider& { return o.AddComponent<MeshCollider>(); },
                   {}, {}, {2.f, 2.f, 2.f}, Bounds::FromCenterExtents({}, {1.f, 1.f, 1.f})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldShapeTest, ChildColliderUsesTheWorldPose) {
    physics_test::PhysicsScene s;
    SceneObject& parent = s.scene.CreateObject("parent");
    parent.transform().SetPosition({5.f, 0.f, 0.f});
    parent.transform().SetLocalScale({2.f, 2.f, 2.f});
    SceneObject& child = s.scene.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0.f, 1.f, 0.f});
    Bounds b = child.AddComponent<SphereCollider>().bounds();
    // The parent's scale applies to the child's offset and radius: y = 1 * 2 = 2 and 0.5 * 2 = 1.
    EXPECT_EQ(b.center, Vector3(5.f, 2.f, 0.f));
    EXPECT_EQ(b.extents, Vector3(1.f, 1.f, 1.f));
}

}  // namespace
}  // namespace engine
