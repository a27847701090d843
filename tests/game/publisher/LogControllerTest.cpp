#include "game/publisher/LogController.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"

namespace {

using CorvelFramework::LogController;

// The harness turns the log back on when it goes, so the switch never leaks into
// other tests.

TEST(LogControllerTest, SetupLoggingAnnouncesThenSilencesTheLog) {
    harness::GameHarness game;
    engine::Log::Error("Panel not found");
    LogController::SetupLogging();
    engine::Log::Error("Panel not found");
    engine::Log::Warning("anything else");

    EXPECT_EQ(game.CountLogged("Panel not found"), 1);
    EXPECT_EQ(game.CountLogged("Setting up logs"), 1);
    EXPECT_FALSE(game.Logged("anything else"));
    EXPECT_FALSE(engine::Log::IsEnabled());
}

// Installed at start-up: messages of the first scene's creation are written, later ones
// are not, and it runs only once.
TEST(LogControllerTest, InstalledSwitchRunsOnceAfterTheFirstSceneHasLoaded) {
    harness::GameHarness game;
    game.AddScene("Game", [](engine::Scene&) { engine::Log::Error("Panel not found"); });
    game.AddScene("Level1", [](engine::Scene&) {});
    LogController::InstallOnFirstSceneLoad(game.engine());
    LogController::InstallOnFirstSceneLoad(game.engine());  // a second install changes nothing

    game.engine().scenes().LoadScene("Game");
    game.Step();
    ASSERT_NE(game.engine().scenes().GetSceneByName("Game"), nullptr);
    EXPECT_EQ(game.CountLogged("Panel not found"), 1);
    EXPECT_EQ(game.CountLogged("Setting up logs"), 1);
    engine::Log::Error("Panel not found");
    EXPECT_EQ(game.CountLogged("Panel not found"), 1);

    // Switched back on by hand: later loads do not announce or switch again.
    engine::Log::SetEnabled(true);
    game.engine().scenes().LoadScene("Level1", engine::LoadSceneMode::Additive);
    game.engine().scenes().LoadScene("Game");
    game.Step(3);
    EXPECT_EQ(game.CountLogged("Setting up logs"), 1);
    EXPECT_TRUE(engine::Log::IsEnabled());
    EXPECT_EQ(game.CountLogged("Panel not found"), 2);
}

// Every run is silenced, not only the first of the process: the next engine (a second
// run, the next test) gets its own switch.
TEST(LogControllerTest, EachEngineIsSwitchedAfterItsOwnFirstScene) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        harness::GameHarness game;
        game.AddScene("Game", [](engine::Scene&) {});
        LogController::InstallOnFirstSceneLoad(game.engine());
        game.engine().scenes().LoadScene("Game");
        game.Step();
        EXPECT_EQ(game.CountLogged("Setting up logs"), 1);
        EXPECT_FALSE(engine::Log::IsEnabled());
    }
}

}  // namespace
