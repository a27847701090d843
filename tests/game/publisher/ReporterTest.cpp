// What the shipped game's reporter and ad provider write to the developer record: the
// level events with the number shown on screen, and the advert request that does not
// hold up the next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/publisher/AnalyticsRecord.h"
#include "game/ui/UiTestSupport.h"
#include "support/TempFolder.h"

namespace {

// A missing file gives an empty list, so the comparison that follows fails instead of this helper.
std::vector<std::string> ReadLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Expected lines go through the same formatter the game uses, which keeps the long list readable.
// The format itself is therefore pinned separately, by the two literal strings at the end of the
// test.
std::string Line(const char* kind, std::optional<int> level = std::nullopt,
                 std::optional<ProgressionStatus> status = std::nullopt, const char* name = nullptr) {
    // A null name must become an empty optional, since building a string_view from a null pointer
    // is undefined.
    return AnalyticsRecord::Line(kind, level, status,
                                 name ? std::optional<std::string_view>(name) : std::optional<std::string_view>());
}

TEST(ReporterTest, LevelEventsReachTheRecordInTheSaveFolderWithTheLevelNumberShown) {
    support::TempFolder save;
    // Past the last chapter the number shown keeps growing: a save left at number 7.
    engine::KeyValueStore::Open(std::filesystem::path(save.root()) / engine::KeyValueStore::kFileName)
        ->SetInt("virtualLevel", 6);
    {
        // The inner scope ends the game before the record is read back from the save folder.
        uitest::ShippedGame g(save.root());
        ASSERT_EQ(g.startError, "");
        ASSERT_TRUE(g.WaitForLevel());
        // This tap starts the level, which accounts for the first levelStarted line. The later
        // starts call StartGame directly.
        g.TapAt({540, 700});
        GameManager::Instance()->LoseGame();
        GameManager::Instance()->StartGame();
        GameManager::Instance()->WinGame();
        g.h.RunFor(1.05f);
        g.TapAt(g.ScreenPoint("UIManager/Success/ContinueButton"));
        ASSERT_TRUE(g.WaitForLevel(2)) << "the next level loads without waiting for an advert";
        // The save holds 6 and the number shown is 7. One win later the level manager reports 8,
        // so its index is the shown number and not the saved one.
        EXPECT_EQ(GameAssets::Scripts::Level::LevelManager::Instance()->GetCurrentLevelIndex(), 8);
        GameManager::Instance()->StartGame();
        GameManager::Instance()->WinGame();
    }
    using S = ProgressionStatus;
    // A start, fail or win writes two lines: one with the number in the level field, then a
    // progression line with a null level and the number inside the name. The retry after the loss
    // repeats 7, and the advert request falls between completing 7 and starting 8.
    const std::vector<std::string> expected{
        Line("initialise"),
        Line("trackAdRevenue"),
        Line("levelStarted", 7),
        Line("progression", std::nullopt, S::Start, "Level7"),
        Line("levelFailed", 7),
        Line("progression", std::nullopt, S::Fail, "Level7"),
        Line("levelStarted", 7),
        Line("progression", std::nullopt, S::Start, "Level7"),
        Line("levelCompleted", 7),
        Line("progression", std::nullopt, S::Complete, "Level7"),
        Line("showInterstitial"),
        Line("levelStarted", 8),
        Line("progression", std::nullopt, S::Start, "Level8"),
        Line("levelCompleted", 8),
        Line("progression", std::nullopt, S::Complete, "Level8"),
    };
    // Comparing whole lists makes an extra, missing or reordered line fail too.
    EXPECT_EQ(ReadLines(save.root() + "/analytics.jsonl"), expected);
    EXPECT_EQ(Line("levelStarted", 7), R"({"kind":"levelStarted","level":7,"status":null,"name":null})");
    EXPECT_EQ(Line("progression", std::nullopt, S::Complete, "Level7"),
              R"({"kind":"progression","level":null,"status":2,"name":"Level7"})");
}

}  // namespace
