// The canvas' drawable and safe rectangle from what the page reports.
#include <gtest/gtest.h>

#include "platform/web/CanvasLayout.h"

namespace {

using platform::web::DrawableSize;
using platform::web::FitDrawable;
using platform::web::SafeRectFromInsets;

TEST(CanvasLayoutTest, TheDrawableFollowsThePixelRatioUpToItsCaps) {
    struct Case {
        double cssWidth, cssHeight, ratio;
        int width, height;
    };
    const Case cases[] = {
        {360, 640, 1.0, 360, 640},     // a plain display: one pixel per CSS pixel
        {360, 640, 1.5, 540, 960},
        {360, 640, 3.0, 720, 1280},    // a dense phone: two pixels per CSS pixel, no more
        {412, 915, 2.625, 720, 1600},  // a tall phone at 2x would pass the row cap: scaled to it
        {540, 960, 2.0, 900, 1600},    // aspect kept under the row cap
        {360, 640, 0.0, 360, 640},     // no ratio reported
        {0, 0, 2.0, 1, 1},             // not laid out yet
    };
    for (const Case& c : cases) {
        const DrawableSize d = FitDrawable(c.cssWidth, c.cssHeight, c.ratio);
        EXPECT_EQ(d.width, c.width) << c.cssWidth << "x" << c.cssHeight << " @" << c.ratio;
        EXPECT_EQ(d.height, c.height) << c.cssWidth << "x" << c.cssHeight << " @" << c.ratio;
    }
}

TEST(CanvasLayoutTest, AntialiasingIsAskedForUpToTwoDevicePixelsPerCssPixel) {
    EXPECT_TRUE(platform::web::WantsAntialias(0.0)) << "no ratio reported";
    EXPECT_TRUE(platform::web::WantsAntialias(1.0));
    EXPECT_TRUE(platform::web::WantsAntialias(2.0)) << "2 itself still samples";
    EXPECT_FALSE(platform::web::WantsAntialias(2.625));
    EXPECT_FALSE(platform::web::WantsAntialias(3.0));
}

TEST(CanvasLayoutTest, ASoftwareRasteriserNeverSamplesAndFillsOnePixelPerCssPixel) {
    using platform::web::Rasteriser;
    using platform::web::RasteriserNamed;
    const struct {
        const char* name;
        Rasteriser kind;
    } names[] = {
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         Rasteriser::Software},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Rasteriser::Software},
        {"Google SwiftShader", Rasteriser::Software},
        {"Microsoft Basic Render Driver (Software)", Rasteriser::Software},
        {"Adreno (TM) 640", Rasteriser::Gpu},
        {"Apple GPU", Rasteriser::Gpu},
        {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", Rasteriser::Gpu},
        {"", Rasteriser::Gpu},
    };
    for (const auto& n : names) EXPECT_EQ(RasteriserNamed(n.name), n.kind) << n.name;

    const DrawableSize phone = FitDrawable(390, 844, 2.0, Rasteriser::Software);
    EXPECT_EQ(phone.width, 390);
    EXPECT_EQ(phone.height, 844);
    EXPECT_EQ(FitDrawable(390, 844, 0.75, Rasteriser::Software).width, 293) << "below 1 it follows the ratio";
    EXPECT_FALSE(platform::web::WantsAntialias(1.0, Rasteriser::Software));
    EXPECT_TRUE(platform::web::WantsAntialias(1.0, Rasteriser::Gpu));
}

TEST(CanvasLayoutTest, InsetsBecomeTheSafeRectangleInDrawablePixelsFromTheBottomLeft) {
    const engine::Vector2 css{360.f, 640.f};
    const DrawableSize drawable{720, 1280};
    EXPECT_FALSE(SafeRectFromInsets({0, 0, 0, 0}, css, drawable).has_value()) << "nothing cut off";

    // A notch of 44 CSS pixels at the top and a home bar of 34 at the bottom.
    const auto notch = SafeRectFromInsets({0, 44, 0, 34}, css, drawable);
    ASSERT_TRUE(notch.has_value());
    EXPECT_FLOAT_EQ(notch->x, 0.f);
    EXPECT_FLOAT_EQ(notch->y, 68.f) << "the bottom inset lifts the origin";
    EXPECT_FLOAT_EQ(notch->width, 720.f);
    EXPECT_FLOAT_EQ(notch->height, 1280.f - 88.f - 68.f);

    // Landscape insets at the sides; insets larger than the canvas leave an empty rectangle.
    const auto sides = SafeRectFromInsets({30, 0, 10, 0}, css, drawable);
    ASSERT_TRUE(sides.has_value());
    EXPECT_FLOAT_EQ(sides->x, 60.f);
    EXPECT_FLOAT_EQ(sides->width, 720.f - 80.f);
    const auto huge = SafeRectFromInsets({400, 0, 400, 0}, css, drawable);
    ASSERT_TRUE(huge.has_value());
    EXPECT_GE(huge->width, 0.f);
    EXPECT_LE(huge->x, 720.f);
}

}  // namespace
