#pragma once
// ScreenshotRunner: the game at fixed 1/60 s frames, like a headless run, drawn offscreen
// and written as a PNG after the last frame. Needs no display: SDL's offscreen driver
// gives a GL ES context on the software renderer. The engine's screen is 1080 pixels
// wide at the image's aspect, so input scripts keep their coordinates at any --size
// and the image is the same picture at every size.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
