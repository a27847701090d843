// A shipped level's wall as a player meets it: a run that does not shoot it down runs
// into it and loses; the fail panel shows, the level-failed report is written, and the
// panel's restart plays the same level again with its wall standing anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/TextLabel.h"
#include "engine/storage/KeyValueStore.h"
#include "game/levels/LevelManager.h"
#include "game/player/PlayerMovement.h"
#include "game/publisher/AnalyticsRecord.h"
#include "game/track/Wall.h"
#include "game/ui/UiTestSupport.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::Level::LevelManager;

std::vector<std::string> ReadLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(WallScenarioTest, AWallLeftStandingLosesTheLevelAndRestartPlaysItAgain) {
    support::TempFolder save("chamber-wall-scenario");
    {
        // Level 6, the first with a wall: chapter 2, its second level.
        auto store = engine::KeyValueStore::Open(std::filesystem::path(save.root()) / engine::KeyValueStore::kFileName);
        store->SetInt("chapter", 1);
        store->SetInt("level", 1);
        store->SetInt("virtualLevel", 5);
    }
    uitest::ShippedGame g(save.root());
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    ASSERT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 6);
    Wall* wall = g.h.engine().FindObjectOfType<Wall>();
    ASSERT_NE(wall, nullptr) << "level 6 ships a wall";
    const float shippedHealth = wall->wallHealth;
    const float wallZ = wall->transform().position().z;
    wall->wallHealth = 1000;  // more than this run's shots can take down
    wall->SetText();

    g.TapAt({540, 600});
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Raised(GameEventType::GameLost) > 0; }, 60 * 60)) << "never lost";
    EXPECT_EQ(g.Raised(GameEventType::GameWon), 0);
    EXPECT_EQ(g.Showing(), "0001") << "the fail panel";
    const float z = g.h.engine().FindObjectOfType<PlayerMovement>()->transform().position().z;
    EXPECT_NEAR(z, wallZ, 1.5f) << "stopped at the wall";
    g.h.RunFor(1.f);
    EXPECT_EQ(g.Raised(GameEventType::GameLost), 1);
    const std::vector<std::string> record = ReadLines(save.root() + "/analytics.jsonl");
    EXPECT_NE(std::find(record.begin(), record.end(), AnalyticsRecord::Line("levelFailed", 6, std::nullopt, std::nullopt)),
              record.end());

    g.TapAt(g.ScreenPoint("UIManager/Fail/RestartButton"));
    ASSERT_TRUE(g.WaitForLevel(2));
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 6) << "the same level again";
    const Wall* again = g.h.engine().FindObjectOfType<Wall>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->wallHealth, shippedHealth);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    g.h.Step();
    EXPECT_EQ(g.Showing().substr(0, 1) + g.Showing().substr(3), "10") << "the menu of a fresh run, not the fail panel";
}

}  // namespace
