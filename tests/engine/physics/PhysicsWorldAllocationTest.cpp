// A steady physics step allocates nothing once its storage has grown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// Counts callbacks in plain integers, because the journal's strings would allocate during the
// measured steps.
class Counter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionEnter(Collision&) override { ++enters; }
    void OnCollisionExit(Collision&) override { ++exits; }
    long enters = 0, stays = 0, exits = 0;
};

TEST(PhysicsWorldAllocationTest, SteadyStepWithContactsAllocatesNothing) {
    physics_test::PhysicsScene s;
    constexpr int kPairs = 60;
    constexpr int kPeriod = 40;  // steps; the motion repeats exactly
    std::vector<Transform*> movers;
    Counter* counter = nullptr;
    for (int i = 0; i < kPairs; ++i) {
        SceneObject& gate = s.scene.CreateObject("gate");
        gate.transform().SetPosition({float(i % 4), 0.f, 3.f * i});
        // Even pairs are triggers and odd ones solid, so both kinds of contact run while
        // allocations are counted.
        gate.AddComponent<BoxCollider>().isTrigger = i % 2 == 0;
        SceneObject& shot = s.scene.CreateObject("shot");
        Counter& c = shot.AddComponent<Counter>();
        // Only the first shot is watched; its gate is a trigger.
        if (!counter) counter = &c;
        shot.AddComponent<SphereCollider>();
        movers.push_back(&shot.transform());
    }
    // Bodies take the integration and ground paths: one resting, one spinning kinematic.
    SceneObject& crate = s.scene.CreateObject("crate");
    crate.transform().SetPosition({10.f, 3.f, 0.f});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    SceneObject& arm = s.scene.CreateObject("arm");
    arm.AddComponent<Rigidbody>().isKinematic = true;
    s.scene.CreateObject("hand", &arm.transform()).AddComponent<SphereCollider>().isTrigger = true;

    PhysicsWorld& world = s.world();
    auto step = [&](int n) {
        // Taking n modulo the period gives bit-identical phases in each cycle, so later cycles
        // need no more storage than the first ones did.
        const float phase = 2.f * 3.14159265f * float(n % kPeriod) / kPeriod;
        for (int i = 0; i < kPairs; ++i)
            movers[i]->SetPosition({float(i % 4), 0.f, 3.f * i + 2.f * std::sin(phase + i)});
        // Carries the hand, a child collider, from -60 to 60 along x, so a collider also moves
        // through its parent.
        arm.transform().SetPosition({60.f * std::sin(phase), 0.f, 0.f});
        // Steps the world directly rather than through Engine::Tick, which keeps the rest of the
        // frame out of the count.
        world.Step(0.02f);
    };
    int n = 0;
    // Two whole periods, 80 steps, let the storage grow to its peak before counting starts; the
    // next three, 120 steps, are measured.
    for (; n < 2 * kPeriod; ++n) step(n);
    const long enters = counter->enters, exits = counter->exits;

    support::AllocationCounter::Begin();
    for (; n < 5 * kPeriod; ++n) step(n);
    EXPECT_EQ(support::AllocationCounter::End(), 0);
    // Without this a scene with no changing contacts would pass the allocation check while proving
    // little.
    EXPECT_GT(counter->enters, enters) << "contacts must begin and end while counting";
    EXPECT_GT(counter->exits, exits);
    EXPECT_GT(world.contactCount(), 0);
}

// A slot waits a step after its collider leaves, then is free for the next one. However
// many leave at once (a wave of shots going back to their pool), the slots they hold
// already have room on both lists.
TEST(PhysicsWorldAllocationTest, MoreCollidersLeavingAtOnceThanEverBeforeAllocateNothing) {
    physics_test::PhysicsScene s;
    constexpr int kShots = 40;
    std::vector<SceneObject*> shots;
    for (int i = 0; i < kShots; ++i) {
        SceneObject& shot = s.scene.CreateObject("shot");
        shot.transform().SetPosition({0.f, 0.f, 2.f * i});
        shot.AddComponent<SphereCollider>();
        shots.push_back(&shot);
    }
    for (int n = 0; n < 4; ++n) {  // one at a time leaves and comes back
        shots[0]->SetActive(false);
        s.Step();
        shots[0]->SetActive(true);
        s.Step();
    }

    support::AllocationCounter::Begin();
    for (SceneObject* shot : shots) shot->SetActive(false);
    s.Step();
    for (SceneObject* shot : shots) shot->SetActive(true);
    s.Step();
    EXPECT_EQ(support::AllocationCounter::End(), 0);
    EXPECT_EQ(s.world().colliderCount(), kShots);
}

}  // namespace
}  // namespace engine
