// The character and the cameras of the shipped Game scene: the run starts, a drag
// steers, and the view blends from the start shot to the shot that follows the run.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "harness/GameHarness.h"

namespace {

TEST(ShippedCharacterTest, TheRunStartsSteersAndTheViewFollows) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    PlayerMovement* movement = nullptr;
    ASSERT_TRUE(h.RunUntil([&] { return (movement = h.engine().FindObjectOfType<PlayerMovement>()) != nullptr; }));
    h.Step(2);
    ASSERT_TRUE(movement->root && movement->model);
    const engine::Transform& lane = *movement->root;
    auto* brain = engine::Camera::main()->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->activeVirtualCamera(), nullptr);
    EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name(), "StartCam");
    EXPECT_EQ(movement->transform().position().z, 0.f) << "nothing runs before the start";

    GameManager::Instance()->StartGame();
    h.Drag({400, 600}, {700, 600}, 10);
    EXPECT_GT(movement->transform().position().z, 1.f);
    EXPECT_GT(lane.localPosition().x, 0.5f);
    EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name(), "MainCam");
    h.RunFor(2.f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(brain->transform().position().z, movement->transform().position().z - 11.f, 1e-3f)
        << "the main shot rides behind the character";
    EXPECT_FALSE(h.Logged("rror"));

    // Running and steering, frame after frame, allocates nothing.
    h.PressFinger({540, 600});
    float x = 540;
    int frame = 0;
    const long allocations = h.AllocationsOf([&] {
        x += (frame++ / 10) % 2 == 0 ? 25.f : -25.f;
        h.MoveFinger({x, 600});
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
