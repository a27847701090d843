/*
 * Checks which virtual camera drives the real one and where that camera ends up. The fixture puts
 * a camera and its brain on one object, and each test adds shots and then calls Evaluate by hand
 * with a chosen time step, without running engine frames. A test changes shots first, evaluates
 * next and reads the camera last, because the checks look at what the latest Evaluate left behind.
 * The tests cover blending, the choice between competing shots, following a target, and backing
 * away to fit a width.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        SceneObject& o = engine.CreateObject("Main Camera");
        camera = &o.AddComponent<Camera>();
        brain = &o.AddComponent<CameraBrain>();
        // With a blend of one second, blend progress equals the seconds evaluated since the blend
        // began.
        brain->blendTime = 1.f;
    }
    // Switches the object off before adding the component, so an inactive shot does not become
    // live even briefly. The reference points at a component on an object made by the engine, so
    // it is good only while that object exists.
    VirtualCamera& Shot(const char* name, Vector3 position, int priority = 10, bool active = true) {
        SceneObject& o = engine.CreateObject(name);
        o.transform().SetPosition(position);
        if (!active) o.SetActive(false);
        VirtualCamera& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    Vector3 at() const { return camera->transform().position(); }

    Engine engine;
    Camera* camera;
    CameraBrain* brain;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraBrainTest, SwitchByActivationBlendsEaseInOut) {
    const Vector3 s(0, 10, -10), m(8, 4, 2);
    VirtualCamera& start = Shot("start", s);
    VirtualCamera& main = Shot("main", m, 10, false);
    main.fieldOfView = 40.f;

    brain->Evaluate(0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), &start);
    EXPECT_FALSE(brain->isBlending()) << "the first shot cuts in";
    ExpectNear(at(), s);

    start.gameObject().SetActive(false);
    main.gameObject().SetActive(true);
    // The Evaluate that notices the switch only starts the blend. Its 0.25 s are not counted,
    // which is why the view is still at the start position and the loop below begins at progress
    // 0.25.
    brain->Evaluate(0.25f);
    EXPECT_EQ(brain->activeVirtualCamera(), &main);
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(at(), s);  // a blend starts where the view was

    struct Step {
        float progress, eased;
    };
    // The eased values follow 3t² - 2t³: for t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const Step steps[] = {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}};
    for (const Step& step : steps) {
        brain->Evaluate(0.25f);
        EXPECT_FLOAT_EQ(brain->blendProgress(), step.progress);
        ExpectNear(at(), Vector3::LerpUnclamped(s, m, step.eased));
        // The field of view eases along with the position: at 0.15625 it is 60 - 20 * 0.15625 =
        // 56.875.
        EXPECT_NEAR(camera->fieldOfView(), 60.f + (40.f - 60.f) * step.eased, 1e-3f);
    }
    brain->Evaluate(0.25f);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(at(), m);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.f);
}

TEST_F(CameraBrainTest, HighestPriorityThenMostRecentlyEnabledIsLive) {
    // Cutting makes a new choice show at once, so a time step of zero is enough throughout this
    // test.
    brain->blendStyle = CameraBlendStyle::Cut;
    VirtualCamera& a = Shot("a", {1, 0, 0});
    VirtualCamera& b = Shot("b", {2, 0, 0});
    brain->Evaluate(0.f);
    EXPECT_EQ(brain->activeVirtualCamera(), &b) << "tie: the later one";

    VirtualCamera& high = Shot("high", {3, 0, 0}, 20);
    brain->Evaluate(0.f);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    ExpectNear(at(), {3, 0, 0});
    EXPECT_FALSE(brain->isBlending()) << "Cut style";

    high.SetEnabled(false);
    // With the high shot disabled, a and b tie at priority 10. Switching a off and on makes it the
    // latest one enabled, though it was created first.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    brain->Evaluate(0.f);
    EXPECT_EQ(brain->activeVirtualCamera(), &a) << "re-enabled last";

    a.gameObject().SetActive(false);
    b.gameObject().SetActive(false);
    brain->Evaluate(0.f);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectNear(at(), {1, 0, 0});  // no live shot: the camera stays
}

TEST_F(CameraBrainTest, FollowOffsetAndLookAt) {
    SceneObject& player = engine.CreateObject("player");
    // This position is far from the expected result, so the check fails if the follow target does
    // not override it.
    VirtualCamera& shot = Shot("follow", {100, 100, 100});
    shot.follow = &player.transform();
    shot.lookAt = &player.transform();
    shot.followOffset = Vector3(0, 5, -10);

    player.transform().SetPosition({3, 0, 40});
    brain->Evaluate(0.f);
    // Target plus offset: {3, 0, 40} + {0, 5, -10} = {3, 5, 30}.
    ExpectNear(at(), {3, 5, 30});
    const Vector3 toPlayer = (player.transform().position() - at()).normalized();
    ExpectNear(camera->transform().forward(), toPlayer);
    // Looking at the player puts it at the screen centre.
    const Vector3 p = camera->WorldToScreenPoint(player.transform().position());
    EXPECT_NEAR(p.x, Screen::width() * 0.5f, 1e-2f);
    EXPECT_NEAR(p.y, Screen::height() * 0.5f, 1e-2f);
}

TEST_F(CameraBrainTest, FitWidthBacksAwayOnNarrowScreensAndKeepsTheTargetsPlace) {
    brain->blendStyle = CameraBlendStyle::Cut;
    SceneObject& player = engine.CreateObject("player");
    player.transform().SetPosition({0, 0, 40});
    VirtualCamera& shot = Shot("main", {0, 0, 0});
    shot.transform().SetEulerAngles({30, 0, 0});
    shot.follow = &player.transform();
    shot.followOffset = Vector3(0, 12, -12);
    shot.fieldOfView = 50.f;
    shot.fitWidth = 13.6f;

    struct Case {
        float aspect;
        // At the plain offset the target lies about 16.4 units deep, where half the view is about
        // 7.64 * aspect wide. Half of 13.6 is 6.8, so the camera must back away below an aspect of
        // about 0.89: 0.75 gives only 5.7, while 1 gives 7.6.
        bool backsAway;  // followOffset alone is too close for 13.6 units across
    };
    // 19.5:9 and 9:16 phones, a 3:4 tablet, a square and a landscape window.
    const Case cases[] = {{9.f / 19.5f, true}, {9.f / 16.f, true}, {0.75f, true}, {1.f, false}, {16.f / 9.f, false}};
    // Negative means not yet measured: the first case stores the target's height and the later
    // ones must match it.
    float targetY = -1.f;
    for (const Case& c : cases) {
        camera->SetAspect(c.aspect);
        brain->Evaluate(0.f);
        // These two points lie 6.8 to either side of the target, at its depth, so together they
        // span the fitted width.
        const Vector3 left = camera->WorldToViewportPoint({-6.8f, 0, 40});
        const Vector3 right = camera->WorldToViewportPoint({6.8f, 0, 40});
        EXPECT_GE(left.x, -1e-4f) << c.aspect;
        EXPECT_LE(right.x, 1.f + 1e-4f) << c.aspect;
        if (c.backsAway) {
            EXPECT_NEAR(left.x, 0.f, 1e-4f) << "the width fills the screen: " << c.aspect;
            EXPECT_GT(Vector3::Distance(at(), player.transform().position()), Vector3(0, 12, -12).magnitude());
        } else {
            ExpectNear(at(), {0, 12, 28});
        }
        const Vector3 p = camera->WorldToViewportPoint(player.transform().position());
        EXPECT_NEAR(p.x, 0.5f, 1e-4f);
        if (targetY < 0.f) targetY = p.y;
        EXPECT_NEAR(p.y, targetY, 1e-4f) << "the target keeps its height on the screen: " << c.aspect;
        // The fit comes from distance alone; the lens stays as the shot set it.
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.f);
    }
}

}  // namespace
}  // namespace engine
