/*
 * Checks the camera's projection between world and screen, and the choice of Camera::main. Screen
 * points are in pixels with y growing upwards and z holding the depth along the camera's forward.
 * Expected pixels assume the 1080 x 1920 size that Screen::Reset restores.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The screen is static state shared by all tests, so it is reset on both sides; otherwise the
    // landscape size set below could leak into another test.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    Camera& MakeCamera(Vector3 position, Vector3 euler, const char* tag = nullptr) {
        SceneObject& o = engine.CreateObject("Camera");
        if (tag) o.SetTag(tag);
        o.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        return o.AddComponent<Camera>();
    }

    Engine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, PointStraightAheadLandsAtScreenCentreAtItsDepth) {
    struct Case {
        Vector3 position, euler;
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 10.f},
        {{3, 8, -12}, {25, 0, 0}, 4.f},
        {{-5, 2, 40}, {10, 135, 0}, 30.f},
        {{0, 1, 0}, {0, -90, 15}, 0.5f},
    };
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(c.position, c.euler);
        // Moving only along forward must leave x and y at the centre (540, 960), whatever the
        // pose, including roll.
        const Vector3 ahead = c.position + cam.transform().forward() * c.distance;
        ExpectNear(cam.WorldToScreenPoint(ahead), Vector3(540.f, 960.f, c.distance), 1e-2f, "straight ahead");
    }
}

TEST_F(CameraTest, VerticalFieldOfViewAndScreenAspect) {
    // 90 degrees vertical: at depth 1 the screen spans y in [-1, 1] and x in
    // [-aspect, aspect] with aspect = 1080 / 1920.
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.SetFieldOfView(90.f);
    const float aspect = 1080.f / 1920.f;
    struct Case {
        Vector3 world, screen;
    };
    // The half height at depth d is d * tan(45°) = d, so y = -2 at depth 2 is the bottom edge. In
    // the last case x is half way to the left edge, 540 - 270 = 270, and y half way to the top,
    // 960 + 480 = 1440.
    const Case cases[] = {
        {{0, 1, 1}, {540, 1920, 1}},           // top edge
        {{0, -2, 2}, {540, 0, 2}},             // bottom edge, farther
        {{aspect, 0, 1}, {1080, 960, 1}},      // right edge
        {{-aspect / 2, 0.5f, 1}, {270, 1440, 1}},
    };
    for (const Case& c : cases) ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f, "projection");

    // A ratio set on the camera changes the projection but not the pixel size.
    cam.SetAspect(1.f);
    // With a ratio of 1, x = 1 at depth 1 is the right edge, which still lies at pixel 1080.
    ExpectNear(cam.WorldToScreenPoint({1, 0, 1}), {1080, 960, 1}, 1e-2f, "own aspect");
    // Needed before the resolution changes, so that the camera takes its ratio from the screen
    // again.
    cam.ResetAspect();
    Screen::SetResolution(1920, 1080);
    ExpectNear(cam.WorldToScreenPoint({1920.f / 1080.f, 1, 1}), {1920, 1080, 1}, 1e-2f, "landscape");
}

TEST_F(CameraTest, ScreenToWorldRoundTrips) {
    Camera& cam = MakeCamera({2, 6, -9}, {30, -20, 5});
    cam.SetFieldOfView(50.f);
    // Two opposite corners, the centre and two uneven points, at depths from 0.4 to 42.
    const Vector3 screens[] = {{0, 0, 1}, {1080, 1920, 15}, {540, 960, 3}, {123.5f, 1700, 42}, {900, 80, 0.4f}};
    for (const Vector3& s : screens) {
        const Vector3 world = cam.ScreenToWorldPoint(s);
        ExpectNear(cam.WorldToScreenPoint(world), s, 2e-2f, "screen -> world -> screen");
        // The depth is the distance along the camera's forward.
        EXPECT_NEAR(Vector3::Dot(world - cam.transform().position(), cam.transform().forward()), s.z, 1e-3f);
    }
    const Vector3 world(4, -1, 20);
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world, 1e-3f, "world -> screen -> world");
}

TEST_F(CameraTest, MainPrefersTaggedEnabledCamera) {
    // Also shows that cameras of earlier tests are gone from the lookup once their engine is
    // destroyed.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), &first) << "no tagged camera: the first enabled one";
    Camera& tagged = MakeCamera({}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // The tagged camera is still disabled here, so with this object inactive no candidate remains.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
}

}  // namespace
}  // namespace engine
