#pragma once
// ScreenshotRunner: the game at fixed 1/60 s frames, like a headless run, drawn offscreen
// and written as a PNG after the last frame. Needs no display: SDL's offscreen driver
// gives a GL ES context on the software renderer. The run's screen is --size (else the
// input script's, else 1080 x 1920) and the image is that screen, or half of it when
// --size is not given; input scripts are in the screen's pixels.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
