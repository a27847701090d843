// The window's multisampled framebuffer: asked for, and done without where the driver
// refuses it (SDL's offscreen driver on the software renderer).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl2/HiddenWindow.h"
#include "platform/sdl2/SdlWindow.h"

namespace window_multisample_test {

using platform::sdl2::SdlWindow;

std::unique_ptr<SdlWindow> OpenHidden(int samples, std::string& error) {
    return support::OpenHiddenWindow(64, 64, samples, error);
}

TEST(WindowMultisampleTest, TheWindowHasTheSamplesAskedOrSaysWhyNot) {
    std::string error;
    const auto none = OpenHidden(0, error);
    if (!none) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    EXPECT_EQ(none->samples(), 0);
    EXPECT_EQ(none->notice(), "");

    // Kept open for the process: Mesa's software driver frees a multisampled surface's
    // buffers only with the process, which the leak checker would otherwise report.
    static SdlWindow* const four = OpenHidden(4, error).release();
    ASSERT_TRUE(four) << error;
    if (four->samples() == 0) {
        EXPECT_NE(four->notice(), "") << "a window drawn without its samples says so";
    } else {
        EXPECT_GE(four->samples(), 4);
        EXPECT_EQ(four->notice(), "");
    }
}

TEST(WindowMultisampleTest, SamplesNoDriverGivesFallBackToAWindowWithoutThem) {
    std::string error;
    if (!OpenHidden(0, error)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    const auto window = OpenHidden(1024, error);
    ASSERT_TRUE(window) << "a refused sample count still opens a window: " << error;
    EXPECT_EQ(window->samples(), 0);
    EXPECT_NE(window->notice().find("no 1024x multisampling"), std::string::npos) << window->notice();
}

}  // namespace window_multisample_test
