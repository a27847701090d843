// Screen labels drawn by the window's renderer over the interface, offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/Graphics.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenLabels.h"
#include "platform/OffscreenGraphics.h"

namespace screen_labels_test {

using namespace engine;

constexpr int kWidth = 270, kHeight = 480;  // a quarter of the 1080 x 1920 screen

class ScreenLabelsDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string why = support::OpenOffscreen(graphics, kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override { Screen::Reset(); }

    // Lit pixels in a screen rectangle (screen pixels from the top-left, like the labels).
    int Ink(const Rect& r) {
        std::vector<std::uint8_t> rgba;
        graphics.renderer->Render(engine, kWidth, kHeight);
        EXPECT_TRUE(graphics.renderer->ReadPixels(kWidth, kHeight, rgba));
        int lit = 0;
        for (int y = static_cast<int>(r.y / 4.f); y < static_cast<int>((r.y + r.height) / 4.f); ++y)
            for (int x = static_cast<int>(r.x / 4.f); x < static_cast<int>((r.x + r.width) / 4.f); ++x) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                lit += p[0] + p[1] + p[2] > 120;
            }
        return lit;
    }

    app::Graphics graphics;
    Engine engine;
};

TEST_F(ScreenLabelsDrawTest, ALabelIsInkedInItsRectangleForItsFrameOnly) {
    engine.Tick(1.f / 60.f);
    GuiStyle style;
    style.fontSize = 64;
    style.bold = true;
    style.textColor = Color::white();
    const Rect label(40.f, 60.f, 520.f, 90.f);  // near the top-left corner
    engine.Service<ScreenLabels>().Label(label, "60.00 FPS", style);

    // No camera: the screen is black but for the label.
    EXPECT_GT(Ink(label), 40) << "the label's rectangle is blank";
    EXPECT_EQ(Ink(Rect(40.f, 1700.f, 520.f, 90.f)), 0) << "ink at the bottom: the label was drawn upside down";
    EXPECT_EQ(Ink(Rect(600.f, 60.f, 400.f, 90.f)), 0) << "ink right of the text";

    style.textColor = Color(1.f, 1.f, 1.f, 0.f);
    engine.Service<ScreenLabels>().Label(Rect(40.f, 400.f, 520.f, 90.f), "hidden", style);
    EXPECT_EQ(Ink(Rect(40.f, 400.f, 520.f, 90.f)), 0) << "a transparent label";

    engine.Tick(1.f / 60.f);  // a frame that added none shows none
    EXPECT_EQ(Ink(label), 0);
}

}  // namespace screen_labels_test
