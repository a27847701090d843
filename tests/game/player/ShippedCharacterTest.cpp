// The character and the cameras of the shipped Game scene: the run starts, a drag
// steers, and the view blends from the start shot to the shot that follows the run.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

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
    // A stroke to the right as a headless run would play it: 30 pixels a frame.
    const int first = h.engine().time().frameCount + 1;
    std::string script = std::to_string(first) + " down 0 400 600\n";
    for (int i = 1; i <= 10; ++i)
        script += std::to_string(first + i) + " move 0 " + std::to_string(400 + 30 * i) + " 600\n";
    script += std::to_string(first + 11) + " up 0\n";
    engine::InputScript stroke;
    engine::InputScriptError error;
    ASSERT_TRUE(stroke.Parse(script, error)) << error.message;
    engine::InputScriptPlayer player(h.engine().Service<engine::Input>(), std::move(stroke));
    h.Step(12);
    EXPECT_TRUE(player.finished());
    EXPECT_GT(movement->transform().position().z, 1.f);
    EXPECT_GT(lane.localPosition().x, 0.5f);
    EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name(), "MainCam");
    h.RunFor(2.f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(brain->transform().position().z, movement->transform().position().z - 11.f, 1e-3f)
        << "the main shot rides behind the character";
    EXPECT_FALSE(h.Logged("rror"));

    // Running and steering, frame after frame, allocates nothing once warm (every loader
    // bullet has fired and its shots and shells have come back).
    h.RunFor(8.f);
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
