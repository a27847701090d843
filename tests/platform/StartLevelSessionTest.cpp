// --level N for the window and the screenshot, which share the game session: the
// session starts on that level from a fresh save, and a reload under --watch plays the
// level play has got to, not the one the command line named.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/ContentCopy.h"
#include "app/window/FrameClock.h"
#include "app/window/GameSession.h"
#include "app/window/LiveReload.h"
#include "engine/storage/Prefs.h"
#include "game/levels/LevelManager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = static_cast<float>(app::FrameClock::kStep);

void Tick(app::GameSession& s, int frames) {
    for (int i = 0; i < frames; ++i) s.engine().Tick(kDt);
}
bool Playing(app::GameSession& s, const char* level) { return s.engine().scenes().GetSceneByName(level) != nullptr; }

TEST(StartLevelSessionTest, TheSessionStartsOnTheLevelAndAReloadKeepsTheOneNowPlayed) {
    using Clock = app::LiveReload::Clock;
    apptest::ContentCopy content;
    app::Options options;
    options.contentDir = content.root();
    options.level = 6;
    options.watch = true;
    auto running = std::make_unique<app::GameSession>();
    std::ostringstream startErr;
    ASSERT_FALSE(running->Start(options, startErr)) << startErr.str();
    Tick(*running, 10);
    EXPECT_TRUE(Playing(*running, "Level6"));
    EXPECT_TRUE(running->engine().Service<engine::Prefs>().store().IsInMemory()) << "a fresh save, no file";

    GameAssets::Scripts::Level::LevelManager::Instance()->LoadNextLevel();
    Tick(*running, 10);
    ASSERT_TRUE(Playing(*running, "Level7"));

    std::ostringstream err;
    app::LiveReload reload(options, err);
    const std::string path = content.Path("scenes/Level7.scene.json");
    content.Write("scenes/Level7.scene.json", content.Read("scenes/Level7.scene.json") + "\n");
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(2));
    std::unique_ptr<app::GameSession> fresh = reload.Poll(Clock::now() + std::chrono::seconds(1), *running);
    ASSERT_TRUE(fresh) << err.str();
    running = std::move(fresh);
    Tick(*running, 10);
    EXPECT_TRUE(Playing(*running, "Level7")) << "the level now played, not level 6 again";
}

}  // namespace
