#include "game/tools/ScreenshotsManager.h"

#include <cstdio>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/services/Screenshots.h"

bool ScreenshotsManager::TakeScreenshot() {
    return engine::Engine::Current().Service<engine::Screenshots>().Capture(FileNameFor(engine::Time::frameCount()));
}

std::string ScreenshotsManager::FileNameFor(int frame) {
    // A file name, not a number the player sees: zero-padded so the files sort by frame.
    char name[40];
    std::snprintf(name, sizeof name, "screenshot-%06d.png", frame);
    return name;
}
