#pragma once
// ScreenshotsManager: the scene's entry point for capturing the screen (a debug-panel
// button). Pictures are PNG files named after the frame, in the screenshots folder
// beside the save, written by the platform when it can capture.
#include <string>

#include "game/core/SceneSingleton.h"

class ScreenshotsManager final : public SceneSingleton<ScreenshotsManager> {
public:
    // Returns whether the picture was taken (or asked for, where nothing can capture).
    bool TakeScreenshot();

    // "screenshot-000123.png" for frame 123.
    static std::string FileNameFor(int frame);
};
