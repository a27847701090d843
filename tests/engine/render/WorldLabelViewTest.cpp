// Where a world label shows for a camera that follows a character along +z, on a
// 1080 x 2340 phone: hidden once passed, faded in from its show distance, fitted to its
// object's width and never taller than a tenth of the screen.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/render/WorldLabelView.h"

namespace engine {
namespace {

LabelCamera Follower() {
    LabelCamera camera;
    camera.position = Vector3(0, 16, -16);
    camera.rotation = Quaternion::Euler({30, 0, 0});
    camera.fieldOfView = 50.f;
    camera.screenWidth = 1080.f;
    camera.screenHeight = 2340.f;
    camera.hasFocus = true;
    camera.focus = Vector3(0, 0, 0);
    return camera;
}

// Pixels per world unit at a point's depth, as the projection gives them.
float PixelsAt(const LabelCamera& camera, Vector3 at) {
    const Vector3 local = Quaternion::Inverse(camera.rotation) * (at - camera.position);
    return camera.screenHeight / (2.f * local.z * Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad));
}

TEST(WorldLabelViewTest, PassedHiddenAndFadedInFromTheShowDistance) {
    struct Case {
        const char* what;
        Vector3 at;
        float showDistance;
        bool hideWhenPassed;
        bool visible;
        float opacity;
    };
    const Case cases[] = {
        {"ahead, near", {2, 0, 10}, 45, true, true, 1.f},
        {"at the character, high up (a gate's name it stands in)", {0, 4, -0.4f}, 45, true, true, 1.f},
        {"just passed", {0, 0, -0.6f}, 45, true, false, 0.f},
        {"passed, high up, still in view", {0, 4, -3}, 45, true, false, 0.f},
        {"passed, kept (a number rising where money was taken)", {0, 3, -3}, 45, false, true, 1.f},
        {"fading in", {0, 0, 40}, 45, true, true, (45.f - 40.f) / (45.f * kFadeShare)},
        {"just inside the fade", {0, 0, 45.f * (1.f - kFadeShare)}, 45, true, true, 1.f},
        {"beyond the show distance", {0, 0, 46}, 45, true, false, 0.f},
        {"a far finish row", {0, 1, 16}, 12, true, false, 0.f},
        {"the nearest finish row", {0, 1, 4}, 12, true, true, 1.f},
        {"no show distance: any distance", {0, 0, 300}, 0, true, true, 1.f},
    };
    const LabelCamera camera = Follower();
    for (const Case& c : cases) {
        LabelShape label;
        label.position = c.at;
        label.textWidth = 2.f;
        label.showDistance = c.showDistance;
        label.hideWhenPassed = c.hideWhenPassed;
        const LabelView view = ViewWorldLabel(camera, label);
        EXPECT_EQ(view.visible, c.visible) << c.what;
        if (c.visible) {
            EXPECT_NEAR(view.opacity, c.opacity, 1e-4f) << c.what;
        }
    }

    // Without a focus, ahead counts from the camera.
    LabelCamera free = camera;
    free.hasFocus = false;
    LabelShape label;
    label.position = Vector3(0, 0, -10);
    EXPECT_TRUE(ViewWorldLabel(free, label).visible);
    label.position = Vector3(0, 0, -17);
    EXPECT_FALSE(ViewWorldLabel(free, label).visible);
}

TEST(WorldLabelViewTest, FittedToItsObjectAndNeverTallerThanATenthOfTheScreen) {
    const LabelCamera camera = Follower();
    struct Case {
        const char* what;
        Vector3 at;
        float lineHeight, textWidth, maxWidth;
        float drawnHeight;  // world units; 0: the screen cap decides
    };
    const Case cases[] = {
        {"fits as it is", {0, 3.4f, 30}, 1.f, 3.f, 4.f, 1.f},
        {"a long gate name shrinks to its gate", {0, 3.4f, 30}, 1.f, 8.f, 4.f, 0.5f},
        {"no width limit", {0, 3.4f, 30}, 1.f, 8.f, 0.f, 1.f},
        {"a huge label at the character", {0, 3, 0}, 4.f, 2.f, 0.f, 0.f},
        {"a label right in front of the camera", {0, 14, -13}, 1.f, 1.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        LabelShape label;
        label.position = c.at;
        label.lineHeight = c.lineHeight;
        label.textWidth = c.textWidth;
        label.maxWidth = c.maxWidth;
        label.hideWhenPassed = false;
        const LabelView view = ViewWorldLabel(camera, label);
        ASSERT_TRUE(view.visible) << c.what;
        const float pixels = PixelsAt(camera, c.at);
        EXPECT_LE(view.screenRect.height, camera.screenHeight * kMaxScreenShare + 1e-2f) << c.what;
        if (c.drawnHeight > 0.f) {
            EXPECT_NEAR(view.lineHeight, c.drawnHeight, 1e-4f) << c.what;
        } else {
            EXPECT_NEAR(view.screenRect.height, camera.screenHeight * kMaxScreenShare, 1e-2f) << c.what;
            EXPECT_LT(view.lineHeight, c.lineHeight) << c.what;
        }
        if (c.maxWidth > 0.f) {
            EXPECT_LE(view.screenRect.width, c.maxWidth * pixels + 1e-2f) << c.what;
        }
        // The proportions of the text stay: width over height as laid out.
        EXPECT_NEAR(view.screenRect.width / view.screenRect.height, c.textWidth / c.lineHeight, 1e-3f) << c.what;
        EXPECT_NEAR(view.screenRect.height, view.lineHeight * pixels, 1e-2f) << c.what;
    }
}

TEST(WorldLabelViewTest, TheScreenRectangleSitsOnTheAnchorAsAligned) {
    const LabelCamera camera = Follower();
    LabelShape label;
    label.position = Vector3(0, 0, 0);  // the character: the screen's middle column
    label.textWidth = 2.f;
    const float pixels = PixelsAt(camera, label.position);
    const float alignments[] = {0.f, 0.5f, 1.f};
    for (float align : alignments) {
        label.alignX = align;
        const LabelView view = ViewWorldLabel(camera, label);
        ASSERT_TRUE(view.visible);
        EXPECT_NEAR(view.screenRect.x, 540.f - 2.f * pixels * align, 1e-2f) << align;
        // The character stands in the lower part of the screen, the line centred on it.
        EXPECT_LT(view.screenRect.center().y, 2340.f * 0.4f);
        EXPECT_NEAR(view.screenRect.height, pixels, 1e-2f);
    }
    // Two lines stack, centred on the anchor.
    label.alignX = 0.5f;
    const LabelView one = ViewWorldLabel(camera, label);
    label.lines = 2;
    const LabelView two = ViewWorldLabel(camera, label);
    EXPECT_NEAR(two.screenRect.height, 2.f * pixels, 1e-2f);
    EXPECT_NEAR(two.screenRect.center().y, one.screenRect.center().y, 1e-2f);
}

}  // namespace
}  // namespace engine
