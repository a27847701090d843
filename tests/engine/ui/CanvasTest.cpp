/*
 * Checks how a canvas scales and sizes itself for the screen's resolution, given a reference of
 * 1080 x 1920 units. A test sets the static Screen, then reads the canvas's scale factor, its
 * rectangle or the safe area. The scale is screen pixels per canvas unit, so dividing pixels by it
 * gives canvas units. Tests that read a laid-out rectangle first refresh the canvas or tick the
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSafeArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    // Screen is static and outlives the engine, so it is reset on both sides of a test to keep a
    // resolution or safe area from reaching the next one.
    CanvasTest() {
        Screen::Reset();
        SceneObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    ~CanvasTest() override { Screen::Reset(); }
    Engine engine;
    Canvas* canvas;
};

TEST_F(CanvasTest, ScaleFactorMatchesWidthOrHeightInLogSpace) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // At 1080 x 2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25; a match of 0.5
    // takes their geometric mean, sqrt(1.25), not the average 1.125.
    const Case cases[] = {
        {1080, 1920, 0.f, 1.f},     {540, 960, 0.f, 0.5f},        {1440, 2560, 0.f, 4.f / 3.f},
        {1080, 2400, 0.f, 1.f},     {1080, 2400, 1.f, 1.25f},     {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {1920, 1080, 0.f, 16.f / 9.f}, {1920, 1080, 1.f, 0.5625f}, {1920, 1080, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST_F(CanvasTest, ExpandScalesByTheSmallerRatioSoTheReferenceFits) {
    canvas->SetScreenMatchMode(CanvasScreenMatch::Expand);
    canvas->SetMatchWidthOrHeight(1.f);  // not used when expanding
    struct Case {
        int width, height;
        float scale;
    };
    // 1536 x 2048 has ratios 1.422 and 1.067; the smaller one gives a canvas of 1440 x 1920 units,
    // so the reference fits with width to spare.
    const Case cases[] = {
        {1080, 1920, 1.f}, {1080, 2340, 1.f}, {1536, 2048, 2048.f / 1920.f}, {540, 960, 0.5f}, {1920, 1080, 0.5625f},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
        canvas->Refresh();
        const Vector2 size = canvas->GetComponent<RectTransform>()->sizeDelta();
        EXPECT_GE(size.x, 1080.f - 0.01f) << "the reference width fits";
        EXPECT_GE(size.y, 1920.f - 0.01f) << "the reference height fits";
    }
}

TEST_F(CanvasTest, FrameLaysTheCanvasOverANewScreen) {
    RectTransform& corner = engine.CreateObject("corner", &canvas->transform()).AddComponent<RectTransform>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({0, 0});

    // Both ratios are equal here, so the match setting cannot affect the result.
    Screen::SetResolution(1440, 2560);  // scale 4/3
    engine.Tick(1.f / 60.f);
    const Rect r = corner.worldRect();
    EXPECT_NEAR(r.xMax(), 1440.f, 1e-2f);
    EXPECT_NEAR(r.yMax(), 2560.f, 1e-2f);
    EXPECT_NEAR(r.width, 400.f / 3.f, 1e-2f) << "100 canvas units at 4/3 pixels each";
    const Rect whole = canvas->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(whole.width, 1440.f, 1e-2f);
    EXPECT_NEAR(whole.height, 2560.f, 1e-2f);
}

TEST_F(CanvasTest, SafeAreaAsAnchorsAndCanvasUnits) {
    Screen::SetResolution(1440, 2560);
    Screen::SetSafeArea(Rect(0, 120, 1440, 2360));
    EXPECT_EQ(CanvasSafeArea::AnchorMin(), Vector2(0.f, 120.f / 2560.f));
    EXPECT_EQ(CanvasSafeArea::AnchorMax(), Vector2(1.f, 2480.f / 2560.f));
    // At 4/3 pixels per unit, 120 pixels become 90 units and 2360 become 1770.
    const Rect units = CanvasSafeArea::InCanvasUnits(*canvas);
    EXPECT_NEAR(units.y, 90.f, 1e-3f);
    EXPECT_NEAR(units.height, 1770.f, 1e-3f);

    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920)) << "a new resolution drops the old safe area";
}

}  // namespace
}  // namespace engine
