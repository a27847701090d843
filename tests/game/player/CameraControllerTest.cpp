/*
 * Checks that game events switch the active shot and that the brain blends the view between shots,
 * and separately that a float variable sets a camera's aspect ratio. The fixture builds three
 * shots with only the first active, wires them into the controller and runs one frame. ExpectBlend
 * then raises an event and follows the view to the middle and the end of the blend. Its calls must
 * come in story order, since each one starts from the shot the previous one left active.
 */
#include "game/player/CameraController.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "game/framework/signalry/TypedVariable.h"
#include "game/player/CameraAspectSetter.h"
#include "harness/ShippedContent.h"

namespace playertest {
namespace {

using harness::ShippedContent;

using engine::Vector3;

// The three shots of a run at distinct places, a brain that blends over half a second,
// and the confetti, as the Game scene lays them out.
class CameraControllerTest : public ::testing::Test, protected ShippedContent {
protected:
    CameraControllerTest() {
        engine::SceneObject& view = scene.CreateObject("Main Camera");
        view.AddComponent<engine::Camera>();
        // The brain shares an object with the camera, so the brain's transform is the place the
        // picture is taken from.
        brain = &view.AddComponent<engine::CameraBrain>();
        brain->blendStyle = engine::CameraBlendStyle::Linear;
        brain->blendTime = 0.5f;
        startCam = &Shot("StartCam", {0, 5, -8}, true);
        mainCam = &Shot("MainCam", {0, 9, -11}, false);
        finishCam = &Shot("FinishCam", {0, 14, -15}, false);
        confetti = &scene.CreateObject("Confetti");
        confetti->SetActive(false);

        auto& controller = scene.CreateObject("CameraController").AddComponent<CameraController>();
        controller.confetties = confetti;
        controller.startCam = &startCam->gameObject();
        controller.mainCam = &mainCam->gameObject();
        controller.finishCam = &finishCam->gameObject();
        // This frame comes after the wiring, so the controller has its four references and the
        // brain has already picked the first shot when a test body begins.
        h.Step();
    }

    engine::VirtualCamera& Shot(const char* name, Vector3 at, bool active) {
        engine::SceneObject& shot = scene.CreateObject(name);
        // Position and active state are set before the VirtualCamera is added, so a shot that
        // starts inactive is never live during setup.
        shot.transform().SetPosition(at);
        shot.SetActive(active);
        return shot.AddComponent<engine::VirtualCamera>();
    }

    Vector3 View() const { return brain->transform().position(); }

    // Raises `type`, checks the brain blends from `from` to `to` over its blend time.
    void ExpectBlend(GameEventType type, engine::VirtualCamera* from, engine::VirtualCamera* to) {
        bus->RaiseEvent(type);
        // No frame has run since the event, so the controller has to swap the two objects inside
        // the raise itself.
        EXPECT_FALSE(from->gameObject().activeSelf());
        EXPECT_TRUE(to->gameObject().activeSelf());
        h.Step(15);  // a quarter second: half way
        EXPECT_EQ(brain->activeVirtualCamera(), to);
        EXPECT_TRUE(brain->isBlending());
        const Vector3 a = from->transform().position(), b = to->transform().position();
        // From StartCam to MainCam, y goes from 5 to 9 and should be near 7. One frame moves it by
        // 4/30, about 0.13, so the tolerance forgives a blend that is one frame early or late.
        EXPECT_NEAR(View().y, (a.y + b.y) / 2, 0.25f);
        EXPECT_NEAR(View().z, (a.z + b.z) / 2, 0.25f);
        // With the 15 frames above this makes 31, one more than the 30 that half a second takes,
        // so the view must sit exactly on the new shot.
        h.Step(16);
        EXPECT_FALSE(brain->isBlending());
        EXPECT_EQ(View(), b);
    }

    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* startCam = nullptr;
    engine::VirtualCamera* mainCam = nullptr;
    engine::VirtualCamera* finishCam = nullptr;
    engine::SceneObject* confetti = nullptr;
};

TEST_F(CameraControllerTest, TheShotsGoStartThenMainAtTheStartThenFinishAtTheLineWithBlends) {
    EXPECT_EQ(brain->activeVirtualCamera(), startCam);
    EXPECT_EQ(View(), startCam->transform().position()) << "the first shot cuts in";
    {
        SCOPED_TRACE("GameStart");
        ExpectBlend(GameEventType::GameStart, startCam, mainCam);
    }
    {
        SCOPED_TRACE("ReachedFinish");
        ExpectBlend(GameEventType::ReachedFinish, mainCam, finishCam);
    }
    EXPECT_FALSE(confetti->activeSelf());
    bus->RaiseEvent(GameEventType::GameWon);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(brain->activeVirtualCamera(), finishCam) << "a win changes no shot";
}

TEST(CameraAspectSetterTest, TheVariableSetsTheRatioOfTheCameraOnItsObject) {
    ShippedContent content;
    Signalry::FloatVariable aspect;
    aspect._value = 0.5f;
    engine::SceneObject& view = content.scene.CreateObject("Camera");
    // The object stays inactive until the setter has its variable, so activation finds the
    // reference already in place.
    view.SetActive(false);
    const engine::Camera& camera = view.AddComponent<engine::Camera>();
    view.AddComponent<CorvelFramework::Game::AspectSetter::CameraAspectSetter>().aspect = &aspect;
    view.SetActive(true);
    EXPECT_EQ(camera.aspect(), 0.5f);
}

}  // namespace
}  // namespace playertest
