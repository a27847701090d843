// Screen fitting: a panel follows the screen's safe area frame by frame, and a fitter
// scales its rectangle over its parent's.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ui/ParentFitter.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UiTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using AppAssets::Scripts::ParentFitter;
using AppAssets::Scripts::SafeArea;
using engine::Rect;
using engine::Screen;
using engine::Vector2;

// Checks how rectangles are fitted to the screen, with values that can be worked out by hand.
// SafePanel holds a harness and one panel whose SafeArea turns the safe rectangle into anchors, as
// fractions of the screen size. Screen is static state shared by the tests, so the panel resets it
// when it is built and when it goes. Changes to Screen reach the anchors only when a frame runs,
// which is why the tests set values, step, and then compare. The fitter tests need no screen and
// build a parent and child of their own.
struct SafePanel {
    SafePanel() {
        Screen::Reset();
        engine::SceneObject& o = h.CodeScene().CreateObject("Panel");
        rect = &o.AddComponent<engine::RectTransform>();
        // Neither end matches an anchor the tests expect, so a right result must have been written
        // by the component.
        rect->SetAnchors({0.25f, 0.25f}, {0.5f, 0.5f});
        safe = &o.AddComponent<SafeArea>();
    }
    ~SafePanel() { Screen::Reset(); }

    harness::GameHarness h;
    engine::RectTransform* rect = nullptr;
    SafeArea* safe = nullptr;
};

void ExpectAnchors(const engine::RectTransform& r, Vector2 min, Vector2 max, const char* when) {
    EXPECT_FLOAT_EQ(r.anchorMin().x, min.x) << when;
    EXPECT_FLOAT_EQ(r.anchorMin().y, min.y) << when;
    EXPECT_FLOAT_EQ(r.anchorMax().x, max.x) << when;
    EXPECT_FLOAT_EQ(r.anchorMax().y, max.y) << when;
}

TEST(ScreenFittingTest, SafeAreaCoversTheWholeScreenWithoutANotchFromTheFirstFrame) {
    SafePanel p;
    p.h.Step();
    ExpectAnchors(*p.rect, {0, 0}, {1, 1}, "first frame");
    EXPECT_EQ(p.safe->lastSafeArea, Rect(0, 0, 1080, 1920));
}

TEST(ScreenFittingTest, ANotchIsLeftOutAndAChangeIsAppliedInTheNextFrame) {
    SafePanel p;
    Screen::SetSafeArea(Rect(0, 102, 1080, 1758));  // a notch above, a bar below
    p.h.Step();
    // The area spans y from 102 to 102 + 1758 = 1860 of 1920 pixels, which gives anchors of about
    // 0.053 and 0.969.
    ExpectAnchors(*p.rect, {0, 102.f / 1920}, {1, 1860.f / 1920}, "notch");

    // A rotation: the screen turns, the notch moves to the left.
    Screen::SetResolution(1920, 1080);
    Screen::SetSafeArea(Rect(132, 0, 1788, 1080));
    // Still the portrait values: setting the screen does not touch the panel until a frame runs.
    ExpectAnchors(*p.rect, {0, 102.f / 1920}, {1, 1860.f / 1920}, "before the next frame");
    p.h.Step();
    // Now x is the cut side: 132 + 1788 = 1920 reaches the far edge, so its anchor is 1.
    ExpectAnchors(*p.rect, {132.f / 1920, 0}, {1920.f / 1920, 1}, "the next frame");
}

TEST(ScreenFittingTest, AnUnchangedSafeAreaIsNotAppliedAgainAndStopEndsTheWatch) {
    SafePanel p;
    p.h.Step();
    p.rect->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});  // moved by something else
    // The area equals the one applied last, so three frames leave the foreign anchors alone.
    p.h.Step(3);
    ExpectAnchors(*p.rect, {0.1f, 0.1f}, {0.9f, 0.9f}, "same safe area");

    p.safe->Stop();
    // A real change, which a running watch would have applied in the next frame.
    Screen::SetSafeArea(Rect(0, 100, 1080, 1720));
    p.h.Step();
    ExpectAnchors(*p.rect, {0.1f, 0.1f}, {0.9f, 0.9f}, "stopped");
}

// The shade's anchors are relative to the inset panel, so they must go beyond 0 to 1 to reach the
// screen's edges.
TEST(ScreenFittingTest, AShadeInsideTheSafeAreaCoversTheWholeScreenAndFollowsARotation) {
    SafePanel p;
    p.rect->SetAnchors({0, 0}, {1, 1});
    engine::SceneObject& shade = p.h.CodeScene().CreateObject("Shade", &p.rect->transform());
    auto& shadeRect = shade.AddComponent<engine::RectTransform>();
    shade.AddComponent<SafeArea>().coverScreen = true;
    struct Case {
        const char* what;
        int width, height;
        Rect safe;
    };
    const Case cases[] = {
        {"no notch", 1080, 1920, Rect(0, 0, 1080, 1920)},
        {"a notch above, a bar below", 1080, 2340, Rect(0, 100, 1080, 2110)},
        {"turned, the notch on the left", 2340, 1080, Rect(130, 0, 2110, 1080)},
    };
    // The same panel and shade go through the cases in turn, so each later case is also a change
    // of the screen while running.
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        p.h.Step();
        // Screen pixels of the shade: the panel's own span times the shade's anchors.
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const float px0 = p.rect->anchorMin().x * w, px1 = p.rect->anchorMax().x * w;
        const float py0 = p.rect->anchorMin().y * h, py1 = p.rect->anchorMax().y * h;
        // In the second case the panel spans y from 100 to 2210, 2110 pixels; the shade needs
        // anchors of -100 / 2110, about -0.047, and 2240 / 2110, about 1.062, to land on 0 and
        // 2340.
        EXPECT_NEAR(px0 + shadeRect.anchorMin().x * (px1 - px0), 0.f, 0.01f) << c.what;
        EXPECT_NEAR(px0 + shadeRect.anchorMax().x * (px1 - px0), w, 0.01f) << c.what;
        EXPECT_NEAR(py0 + shadeRect.anchorMin().y * (py1 - py0), 0.f, 0.01f) << c.what;
        EXPECT_NEAR(py0 + shadeRect.anchorMax().y * (py1 - py0), h, 0.01f) << c.what;
    }
}

TEST(ScreenFittingTest, TheShippedPanelsAndTheReadOutKeepToTheSafeArea) {
    uitest::ShippedGame game;
    Screen::SetSafeArea(Rect(0, 96, 1080, 1728));  // before the first frame, as a phone starts
    ASSERT_TRUE(game.WaitForLevel());
    for (const char* name : {"UIManager", "FPSContainer"}) {
        auto* rect = game.Find(name)->GetComponent<engine::RectTransform>();
        // 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
        ExpectAnchors(*rect, {0, 0.05f}, {1, 0.95f}, name);
    }
}

TEST(ScreenFittingTest, AFitterScalesItsRectangleOverItsParent) {
    struct Case {
        const char* name;
        Vector2 own;
        bool withParent;
        engine::Vector3 scale;
    };
    // The scale is the parent's size over the child's own, per axis: 200 / 100 = 2 and 200 / 50 =
    // 4. Where a side is zero or there is no parent rectangle to divide by, both axes stay at 1.
    const Case cases[] = {
        {"100 x 50 in 200 x 200", {100, 50}, true, {2, 4, 1}},
        {"zero width", {0, 50}, true, {1, 1, 1}},
        {"zero height", {100, 0}, true, {1, 1, 1}},
        {"no parent rectangle", {100, 50}, false, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        harness::GameHarness h;
        engine::Scene& scene = h.CodeScene();
        engine::SceneObject& parent = scene.CreateObject("Parent");
        if (c.withParent) parent.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
        engine::SceneObject& child = scene.CreateObject("Child", &parent.transform());
        auto& rect = child.AddComponent<engine::RectTransform>();
        // With both anchors on one point the size delta is the whole size; stretched anchors would
        // add the parent's size to it.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(c.own);
        child.AddComponent<ParentFitter>();
        h.Step();
        EXPECT_EQ(child.transform().localScale(), c.scale) << c.name;
    }
}

TEST(ScreenFittingTest, AFitterFollowsItsParentsNewSize) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    engine::SceneObject& parent = scene.CreateObject("Parent");
    auto& parentRect = parent.AddComponent<engine::RectTransform>();
    parentRect.SetSizeDelta({200, 200});
    engine::SceneObject& child = scene.CreateObject("Child", &parent.transform());
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({100, 100});
    child.AddComponent<ParentFitter>();
    h.Step();
    parentRect.SetSizeDelta({300, 50});
    h.Step();
    // 300 / 100 = 3 and 50 / 100 = 0.5: the axes are fitted separately, so the proportions may
    // change.
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(3, 0.5f, 1));
}

}  // namespace
