/*
 * Adding the component leaves the target frame rate at -1; the first step sets it to 60.
 */
#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"

namespace {

TEST(GameSettingsTest, FixesTheFrameRateOnItsFirstFrame) {
    harness::GameHarness h;
    h.engine().SetTargetFrameRate(-1);
    h.CodeScene().CreateObject("Settings").AddComponent<GameSettings>();
    EXPECT_EQ(h.engine().targetFrameRate(), -1);
    h.Step();
    EXPECT_EQ(h.engine().targetFrameRate(), 60);
}

}  // namespace
