/*
 * Applies a size to a small hierarchy and checks that it reaches the direct children and stops
 * there.
 */
#include "game/track/SizeUpdate.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "harness/GameHarness.h"

namespace {

using engine::Vector3;

TEST(SizeUpdateTest, EveryDirectChildTakesTheSizeAndDeeperObjectsKeepTheirs) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    engine::SceneObject& root = scene.CreateObject("Root");
    // A root scale other than one shows that the size is written as a plain local scale: 0.5 stays
    // 0.5 and is not divided by 2.
    root.transform().SetLocalScale({2, 2, 2});
    SizeUpdate& sizer = root.AddComponent<SizeUpdate>();
    engine::Transform& a = scene.CreateObject("A", &root.transform()).transform();
    engine::Transform& b = scene.CreateObject("B", &root.transform()).transform();
    engine::Transform& deep = scene.CreateObject("Deep", &a).transform();
    // An uneven scale makes any overwrite by a uniform size visible.
    deep.SetLocalScale({3, 1, 1});

    sizer.UpdateSize(0.5f);
    EXPECT_EQ(a.localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b.localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(deep.localScale(), Vector3(3, 1, 1));
    EXPECT_EQ(root.transform().localScale(), Vector3(2, 2, 2));
}

}  // namespace
