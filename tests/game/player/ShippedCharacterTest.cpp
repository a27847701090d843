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
#include "engine/ui/Screen.h"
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
    const float gap = movement->transform().position().z - brain->transform().position().z;
    h.RunFor(0.5f);
    EXPECT_GT(gap, 5.f);
    EXPECT_NEAR(movement->transform().position().z - brain->transform().position().z, gap, 1e-3f)
        << "the main shot rides behind the character";
    EXPECT_FALSE(h.Logged("rror"));

    // The track's whole width, rails included (x within 6.5), is in view at the
    // character's depth, with the character low on the screen, on tall phones too.
    const engine::Camera* camera = engine::Camera::main();
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2340}, {1170, 2532}};
    for (const auto& [w, hgt] : screens) {
        engine::Screen::SetResolution(w, hgt);
        brain->Evaluate(0.f);
        const engine::Vector3 at = movement->transform().position();
        const engine::Vector3 left = camera->WorldToViewportPoint(at + engine::Vector3(-6.5f, 0.f, 0.f));
        const engine::Vector3 right = camera->WorldToViewportPoint(at + engine::Vector3(6.5f, 0.f, 0.f));
        EXPECT_GE(left.x, 0.f) << w << "x" << hgt;
        EXPECT_LE(right.x, 1.f) << w << "x" << hgt;
        EXPECT_LT(camera->WorldToViewportPoint(at).y, 0.35f) << w << "x" << hgt;
        // A gate row 3 s ahead at the run's speed shows whole below the top fifth (the HUD).
        const engine::Vector3 gateTop = camera->WorldToViewportPoint(at + engine::Vector3(0.f, 4.3f, 30.f));
        EXPECT_LT(gateTop.y, 0.8f) << w << "x" << hgt;
        EXPECT_GT(gateTop.z, 0.f);
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);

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
