/*
 * Runs the static Physics queries and settings against small scenes. The calls take no world
 * argument: they act on the current engine, so each test builds its Row or PhysicsScene first and
 * keeps it alive while it queries. Most overlap tests share the row of spheres and compare hits by
 * object name, in creation order. Only the layer pair test steps the engine; the others query
 * straight after placing or changing objects.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::Journal;
using physics_test::PhysicsScene;

// Five unit spheres along x at 0, 1, ... 4, on layers 0, 1, 2, 0, 1; the one at 3 is a trigger.
struct Row : PhysicsScene {
    Row() {
        for (int i = 0; i < 5; ++i) {
            SphereCollider& c = Place<SphereCollider>("s" + std::to_string(i), {float(i), 0.f, 0.f}, i == 3, false);
            // Neighbours are 1 apart, so this radius leaves a gap of 0.5 between them and a small
            // change of query radius decides which are hit.
            c.radius = 0.25f;
            c.gameObject().SetLayer(i % 3);
            spheres.push_back(&c);
        }
    }
    std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    }
    std::vector<SphereCollider*> spheres;
};

struct QueryCase {
    const char* name;
    Vector3 center;
    float radius;
    int mask;
    std::vector<std::string> expected;
};

class OverlapSphereQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(OverlapSphereQuery, FindsTouchingCollidersOnTheMaskedLayers) {
    const QueryCase& c = GetParam();
    Row row;
    std::vector<Collider*> results;
    // The overload that fills a vector and the one that returns it must agree, in order as well as
    // in count.
    EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius, results, c.mask), static_cast<int>(c.expected.size()));
    EXPECT_EQ(row.Names(results), c.expected);
    EXPECT_EQ(row.Names(Physics::OverlapSphere(c.center, c.radius, c.mask)), c.expected);
}

// A sphere is hit when its distance from the centre is at most the query radius plus 0.25. "All"
// reaches 1.5, which takes s1 to s3 but not s0 at distance 2; "TouchingCounts" reaches exactly 2,
// so s0 and s4 count. "Offside" reaches 0.95 while the nearest sphere, s2, is 1 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereQuery,
    ::testing::Values(QueryCase{"All", {2.f, 0.f, 0.f}, 1.25f, LayerMask::AllLayers, {"s1", "s2", "s3"}},
                      QueryCase{"TouchingCounts", {2.f, 0.f, 0.f}, 1.75f, LayerMask::AllLayers, {"s0", "s1", "s2", "s3", "s4"}},
                      QueryCase{"LayerZeroOnly", {2.f, 0.f, 0.f}, 2.f, 1 << 0, {"s0", "s3"}},
                      QueryCase{"LayersOneAndTwo", {2.f, 0.f, 0.f}, 2.f, (1 << 1) | (1 << 2), {"s1", "s2", "s4"}},
                      QueryCase{"NoLayers", {2.f, 0.f, 0.f}, 9.f, 0, {}},
                      QueryCase{"Offside", {2.f, 1.f, 0.f}, 0.7f, LayerMask::AllLayers, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTest, QueriesSeeCurrentPosesSkipDisabledAndFillFixedBuffers) {
    Row row;
    row.spheres[1]->SetEnabled(false);
    row.spheres[2]->gameObject().SetActive(false);
    row.spheres[4]->transform().SetPosition({2.f, 0.f, 0.f});  // moved since the last step
    std::array<Collider*, 2> buffer{};
    // Three colliders qualify, s0, s3 and s4, but the buffer holds two: the query stops at its
    // size and returns the number written.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.f, 0.f, 0.f}, 5.f, buffer), 2);
    EXPECT_EQ(buffer[0], row.spheres[0]);
    EXPECT_EQ(buffer[1], row.spheres[3]);
    // Finds s4 at its new place although no step has run; s2 is at the same point but inactive.
    EXPECT_EQ(row.Names(Physics::OverlapSphere({2.f, 0.f, 0.f}, 0.1f)), (std::vector<std::string>{"s4"}));
}

TEST(PhysicsTest, OverlapBoxIsOriented) {
    Row row;
    // A thin box along x through every sphere, or turned 90° so it crosses only s2.
    EXPECT_EQ(Physics::OverlapBox({2.f, 0.f, 0.f}, {3.f, 0.1f, 0.1f}).size(), 5u);
    // The turn puts the half extent of 3 along z and leaves 0.1 along x, so the box spans x from
    // 1.9 to 2.1 and misses s1, which ends at 1.25.
    EXPECT_EQ(row.Names(Physics::OverlapBox({2.f, 0.f, 0.f}, {3.f, 0.1f, 0.1f}, Quaternion::Euler(0.f, 90.f, 0.f))),
              (std::vector<std::string>{"s2"}));
}

TEST(PhysicsTest, IgnoredLayerPairsHaveNoContactsButStayQueryable) {
    PhysicsScene s;
    SphereCollider& a = s.Place<SphereCollider>("a", Vector3::zero(), true);
    SphereCollider& b = s.Place<SphereCollider>("b", {0.6f, 0.f, 0.f});
    SphereCollider& c = s.Place<SphereCollider>("c", {-0.6f, 0.f, 0.f});
    a.gameObject().SetLayer(7);
    b.gameObject().SetLayer(7);
    c.gameObject().SetLayer(8);
    // Both b and c overlap a at distance 0.6, but only a and b share layer 7, so this leaves the
    // contact with c.
    Physics::IgnoreLayerCollision(7, 7);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 7));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(7, 8));
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"a.TriggerEnter(c)", "c.TriggerEnter(a)"}));
    EXPECT_EQ(Physics::OverlapSphere({0.3f, 0.f, 0.f}, 0.1f, 1 << 7).size(), 2u);

    // The layers are given in the reverse order on purpose: the setting holds for the pair either
    // way round. The contact with c then ends although the two still overlap, and its Exits come
    // before the new Enters.
    Physics::IgnoreLayerCollision(8, 7);
    Physics::IgnoreLayerCollision(7, 7, false);
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"a.TriggerExit(c)", "c.TriggerExit(a)", "a.TriggerEnter(b)", "b.TriggerEnter(a)"}));
}

TEST(PhysicsTest, GravityIsPerEngine) {
    PhysicsScene s;
    EXPECT_EQ(Physics::gravity(), Vector3(0.f, -9.81f, 0.f));
    Physics::SetGravity({0.f, -1.f, 0.f});
    EXPECT_EQ(s.world().gravity(), Vector3(0.f, -1.f, 0.f));
    // Building a second engine redirects the static calls, and its gravity is still the default
    // despite the change made to the first.
    PhysicsScene other;  // now the current engine
    EXPECT_EQ(Physics::gravity(), Vector3(0.f, -9.81f, 0.f));
}

}  // namespace
}  // namespace engine
