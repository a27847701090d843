// The step keeps each proxy's world shape until something it was made from changes: these
// change one input each, never the collider's own transform, and the contact must follow.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace changed_shape_test {

using physics_test::Journal;
using physics_test::PhysicsScene;

// A: a sphere at the origin; B: a sphere of radius 0.5 two units away along x, under a
// parent at the origin, on layer 1. They do not touch until `change` runs.
struct Apart : PhysicsScene {
    Apart() {
        a = &Place<SphereCollider>("A", {0.f, 0.f, 0.f});
        parent = &scene.CreateObject("parent");
        b = &Place<SphereCollider>("B", {2.f, 0.f, 0.f});
        b->transform().SetParent(&parent->transform(), true);
        b->gameObject().SetLayer(1);
    }
    SphereCollider* a = nullptr;
    SphereCollider* b = nullptr;
    SceneObject* parent = nullptr;
    SceneObject* other = nullptr;
};

TEST(ChangedShapeTest, AContactFollowsEveryInputOfTheShape) {
    struct Case {
        const char* what;
        std::function<void(Apart&)> before;  // run before the first step
        std::function<void(Apart&)> change;  // run after it
        Journal expected;
    };
    const Journal enter = {"A.CollisionEnter(B)", "B.CollisionEnter(A)"};
    const Case cases[] = {
        {"the parent moves", nullptr, [](Apart& s) { s.parent->transform().SetPosition({-1.5f, 0.f, 0.f}); }, enter},
        {"the parent turns", [](Apart& s) { s.parent->transform().SetPosition({1.1f, 0.f, 0.f}); },
         [](Apart& s) { s.parent->transform().SetRotation(Quaternion::Euler({0.f, 180.f, 0.f})); }, enter},
        {"the parent shrinks", nullptr, [](Apart& s) { s.parent->transform().SetLocalScale({0.3f, 0.3f, 0.3f}); },
         enter},  // B comes to x = 0.6 with radius 0.15
        {"the radius grows", nullptr, [](Apart& s) { s.b->radius = 1.6f; }, enter},
        {"the centre shifts", nullptr, [](Apart& s) { s.b->center = {-1.2f, 0.f, 0.f}; }, enter},
        {"the pair becomes a trigger", [](Apart& s) { s.b->radius = 1.6f; }, [](Apart& s) { s.b->isTrigger = true; },
         {"A.TriggerStay(B)", "B.TriggerStay(A)"}},
        {"re-parented under another object, keeping its local pose",
         [](Apart& s) {
             s.other = &s.scene.CreateObject("near");
             s.other->transform().SetPosition({-1.5f, 0.f, 0.f});
         },
         [](Apart& s) { s.b->transform().SetParent(&s.other->transform(), false); }, enter},
        {"its layer stops colliding",
         [](Apart& s) { s.b->radius = 1.6f; },
         [](Apart& s) { s.world().IgnoreLayerCollision(0, 1); },
         {"A.CollisionExit(B)", "B.CollisionExit(A)"}},
        {"it moves to a layer that collides",
         [](Apart& s) {
             s.b->radius = 1.6f;
             s.world().IgnoreLayerCollision(0, 1);
         },
         [](Apart& s) { s.b->gameObject().SetLayer(2); }, enter},
    };
    for (const Case& c : cases) {
        Apart s;
        if (c.before) c.before(s);
        s.Step();
        s.Take();
        c.change(s);
        s.Step();
        EXPECT_EQ(s.Take(), c.expected) << c.what;
    }
}

// The ground test keeps each body's collider list until the objects' structure changes.
TEST(ChangedShapeTest, ABodyRestsOnAColliderAddedOrRemovedDuringPlay) {
    PhysicsScene s;
    SceneObject& body = s.scene.CreateObject("body");
    body.transform().SetPosition({0.f, 0.5f, 0.f});
    body.AddComponent<SphereCollider>();  // radius 0.5: resting
    body.AddComponent<Rigidbody>();
    for (int i = 0; i < 5; ++i) s.Step();
    EXPECT_NEAR(body.transform().position().y, 0.5f, 1e-5f);

    SceneObject& foot = s.scene.CreateObject("foot", &body.transform());
    foot.transform().SetLocalPosition({0.f, -1.f, 0.f});
    foot.AddComponent<SphereCollider>();
    s.Step();
    EXPECT_NEAR(body.transform().position().y, 1.5f, 1e-4f) << "lifted onto the new lowest point";

    s.engine.Destroy(foot);
    for (int i = 0; i < 60; ++i) s.Step();
    EXPECT_NEAR(body.transform().position().y, 0.5f, 1e-4f) << "back down on its own collider";
}

// Stays skip the components whose class keeps the empty hook, never one that handles it,
// whether on the collider's object or on its body's.
class StayCounter : public Component {
public:
    void OnCollisionStay(Collision&) override { ++stays; }
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};
class EnterOnly : public Component {
public:
    void OnCollisionEnter(Collision&) override { ++enters; }
    int enters = 0;
};

TEST(ChangedShapeTest, StaysReachEveryComponentThatHandlesThem) {
    for (bool trigger : {false, true}) {
        PhysicsScene s;
        SceneObject& body = s.scene.CreateObject("body");
        Rigidbody& rb = body.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        StayCounter& onBody = body.AddComponent<StayCounter>();
        SceneObject& child = s.scene.CreateObject("child", &body.transform());
        EnterOnly& quiet = child.AddComponent<EnterOnly>();
        child.AddComponent<SphereCollider>().isTrigger = trigger;
        StayCounter& onChild = child.AddComponent<StayCounter>();
        SphereCollider& other = s.Place<SphereCollider>("other", {0.5f, 0.f, 0.f}, false, false);
        StayCounter& onOther = other.gameObject().AddComponent<StayCounter>();

        for (int i = 0; i < 4; ++i) s.Step();  // an enter, then three stays
        EXPECT_EQ(onChild.stays, 3) << trigger;
        EXPECT_EQ(onBody.stays, 3) << trigger;
        EXPECT_EQ(onOther.stays, 3) << trigger;
        EXPECT_EQ(quiet.enters, trigger ? 0 : 1);

        // Only the body listens now: the collider's own object has no stay hook left.
        onChild.SetEnabled(false);
        s.Step();
        EXPECT_EQ(onBody.stays, 4) << trigger;
        EXPECT_EQ(onChild.stays, 3) << trigger;
    }
}

}  // namespace changed_shape_test
}  // namespace engine
