/*
 * Checks how transforms combine local and world space: composing poses down a hierarchy, moving,
 * changing parents and finding children by path. Objects are made in one scene of a real engine,
 * and vectors are compared component by component with a small tolerance because rotations leave
 * rounding errors.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("T");
    // Without a parent the new object becomes a root of the scene.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).transform();
    }
};

TEST_F(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // +z turned 90 degrees about y points along +x; scale 2 doubles the offset.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
    // Undoes the parent's pose step by step: minus the position gives (2, 0, 0), turned back (0,
    // 0, 2), divided by scale 2 (0, 0, 1).
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.SetPosition({10, 4, 0});
    // The world offset (0, 4, 0) lies on the rotation axis, so only the scale changes it, to 2.
    ExpectNear(child.localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    Transform& a = Make("a");
    a.SetLocalPosition({1, 2, 3});
    a.SetLocalRotation(Quaternion::Euler(0, 45, 0));
    Transform& b = Make("b");
    b.SetLocalPosition({-5, 0, 7});
    b.SetLocalRotation(Quaternion::Euler(30, 0, 0));
    b.SetLocalScale({2, 2, 2});

    Transform& item = Make("item");
    item.SetLocalPosition({4, 4, 4});
    item.SetLocalRotation(Quaternion::Euler(0, 0, 20));

    item.SetParent(&a);
    ExpectNear(item.position(), {4, 4, 4});
    item.SetParent(&b, true);
    ExpectNear(item.position(), {4, 4, 4});
    EXPECT_NEAR(Quaternion::Angle(item.rotation(), Quaternion::Euler(0, 0, 20)), 0.f, 0.05f);
    // Under a parent of scale 2 the world scale stays 1 only if the local scale is adjusted to
    // make up for it.
    ExpectNear(item.lossyScale(), {1, 1, 1});

    Vector3 local = item.localPosition();
    // With false the local values stay as they are, so the world position moves with the new
    // parent.
    item.SetParent(&a, false);
    ExpectNear(item.localPosition(), local);
    ExpectNear(item.position(), a.TransformPoint(local));

    item.SetParent(nullptr);
    ExpectNear(item.position(), a.TransformPoint(local));
    // A detached transform joins the scene's roots at the end of the list.
    EXPECT_EQ(scene.rootObjects().back(), &item.gameObject());
}

TEST_F(TransformTest, TranslateInOwnSpaceFollowsRotation) {
    Transform& t = Make("t");
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    t.Translate({0, 0, 2});  // forward, which now points along +x
    ExpectNear(t.position(), {2, 0, 0});
    // In world space the rotation is ignored, so this adds 2 to z.
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.position(), {2, 0, 2});
}

TEST_F(TransformTest, ReparentingRefusesCyclesAndFindWalksPaths) {
    Transform& root = Make("root");
    Transform& mid = Make("mid", &root);
    Transform& leaf = Make("leaf", &mid);
    // Leaf is below root, so this would close a loop; the call leaves root without a parent.
    root.SetParent(&leaf);
    EXPECT_EQ(root.parent(), nullptr);
    // The path starts at the children of root and doesn't include its own name.
    EXPECT_EQ(root.Find("mid/leaf"), &leaf);
    EXPECT_EQ(root.Find("mid/none"), nullptr);
    EXPECT_EQ(leaf.root(), &root);
}

}  // namespace
}  // namespace engine
