#include "game/levels/LevelSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "harness/GameHarness.h"
#include "game/levels/LevelsTestSupport.h"
#include "support/TempFolder.h"

namespace levelstest {
namespace {

using engine::Prefs;

// `level` counts within its chapter, while `virtualIndex` keeps counting across wraps. Both start
// at 0, so the player sees virtualIndex plus one.
struct Position {
    int chapter, level, virtualIndex;
};

void ExpectPosition(const GameLevelSystem& s, Position p) {
    EXPECT_EQ(s.CurrentChapterIndex(), p.chapter);
    EXPECT_EQ(s.CurrentLevelIndexInChapter(), p.level);
    EXPECT_EQ(s.VirtualLevelIndexForUI(), p.virtualIndex);
}

// The default of -100 makes a missing key fail the comparison; -1 would not do, as it is a real
// virtual index in one of the tests.
void ExpectStored(Position p) {
    EXPECT_EQ(Prefs::GetInt("chapter", -100), p.chapter);
    EXPECT_EQ(Prefs::GetInt("level", -100), p.level);
    EXPECT_EQ(Prefs::GetInt("virtualLevel", -100), p.virtualIndex);
}

// What a process killed right now leaves in the file: "chapter,level,virtualLevel", then
// " won N" while a win's advance is pending.
std::string FilePosition(const std::filesystem::path& file) {
    auto reader = engine::KeyValueStore::Open(file);  // a second copy: reads, never writes
    std::string text = std::to_string(reader->GetInt("chapter", -1)) + "," +
                       std::to_string(reader->GetInt("level", -1)) + "," +
                       std::to_string(reader->GetInt("virtualLevel", -1));
    if (reader->HasKey("wonLevel")) text += " won " + std::to_string(reader->GetInt("wonLevel"));
    return text;
}

// With chapters of 3 and 2 levels, chapter 1 level 0 has flat index 3. The step after flat index 4
// goes to the restart point (0, 1) and not to the first level.
TEST(LevelSystemTest, ProgressesThroughChaptersAndWrapsToTheRestartPoint) {
    harness::GameHarness h;
    Progression p({3, 2}, /*restart*/ 0, 1);
    // A fresh store: the first level, shown as level 1; enabling writes the position back.
    ExpectPosition(p.system, {0, 0, 0});
    ExpectStored({0, 0, 0});
    EXPECT_EQ(p.system.CurrentLevelIndex(), 0);
    EXPECT_EQ(p.system.TotalLevelCount(), 5);

    struct Step {
        Position after;
        int flat;
        std::vector<std::string> events;
    };
    // An event carries the index being entered, not the one just left: going from level 0 to level
    // 1 raises levelPassed(1). On a change of chapter levelPassed(0) comes first, then
    // chapterPassed with the new chapter.
    const Step steps[] = {
        {{0, 1, 1}, 1, {"levelPassed(1)"}},
        {{0, 2, 2}, 2, {"levelPassed(2)"}},
        {{1, 0, 3}, 3, {"levelPassed(0)", "chapterPassed(1)"}},
        {{1, 1, 4}, 4, {"levelPassed(1)"}},
        {{0, 1, 5}, 1, {"levelPassed(1)", "chapterPassed(0)"}},  // wrap: the number shown keeps counting
        {{0, 2, 6}, 2, {"levelPassed(2)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("to flat index " + std::to_string(step.flat) + ", virtual " +
                     std::to_string(step.after.virtualIndex));
        p.system.ProceedToNextLevel();
        ExpectPosition(p.system, step.after);
        EXPECT_EQ(p.system.CurrentLevelIndex(), step.flat);
        EXPECT_EQ(p.system.Current(), p.levels[step.flat].get());
        EXPECT_EQ(p.TakeEvents(), step.events);
        ExpectStored(step.after);
    }
}

TEST(LevelSystemTest, StoredLevelIsClampedAgainstChapterZeroThenTheChapterReadButKeptInTheStore) {
    struct Case {
        const char* what;
        std::vector<int> chapters;
        Position stored;
        Position live;
    };
    // The bounds apply in turn. In the first case level 4 is cut to 1 by chapter 0's two levels
    // and stays 1, although chapter 1 has five. In the last, 7 becomes 2 in chapter 0 and then 1
    // in chapter 1.
    const Case cases[] = {
        // The level is read before the chapter, so chapter 0's two levels bound it.
        {"longer chapter read", {2, 5}, {1, 4, 9}, {1, 1, 9}},
        // A level change cut short between its keys: the new chapter, the old level.
        {"shorter chapter read", {3, 2}, {1, 2, 3}, {1, 1, 3}},
        {"far past both chapters", {3, 2}, {1, 7, 3}, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::GameHarness h;
        // The keys must be in place before the Progression is made, as that is when they are read.
        Prefs::SetInt("level", c.stored.level);
        Prefs::SetInt("chapter", c.stored.chapter);
        Prefs::SetInt("virtualLevel", c.stored.virtualIndex);
        Progression p(c.chapters);
        ExpectPosition(p.system, c.live);
        ExpectStored(c.stored);
        EXPECT_NE(p.system.Current(), nullptr) << "the level can start";

        p.system.ProceedToNextLevel();
        const Position next{c.live.chapter, c.live.level + 1, c.live.virtualIndex + 1};
        // Checked just where the chapter has another level. The first case goes from level 1 to 2
        // of five, and the store then takes the live position (1, 2, 10) in place of the raw
        // values; the other two stand at the end of their chapter.
        if (c.live.level + 1 < c.chapters[c.live.chapter]) {
            ExpectPosition(p.system, next);
            ExpectStored(next);
        }
    }
}

TEST(LevelSystemTest, EachChangeOfPositionReachesTheSaveInOneCommit) {
    support::TempFolder folder("chamber-levels");
    const std::filesystem::path dir = folder.root();
    const std::filesystem::path file = dir / engine::KeyValueStore::kFileName;
    auto previousSink = engine::KeyValueStore::SetMessageSink([](std::string_view) {});
    {
        harness::GameHarness h;
        auto& prefs = h.engine().Service<Prefs>();
        prefs.Use(engine::KeyValueStore::Open(file));
        Progression p({3, 2});
        p.system.SetLevel(0, 2);
        // What the file holds after each commit is what a process killed right then leaves.
        std::vector<std::string> commits;
        prefs.store().SetCommitObserver([&] { commits.push_back(FilePosition(file)); });
        p.system.MarkCurrentLevelWon();
        p.system.ProceedToNextLevel();  // Continue: into the next chapter, the mark gone with it
        EXPECT_EQ(commits, (std::vector<std::string>{"0,2,2 won 2", "1,0,3"}));
        p.system.ProceedToNextLevel();
        p.system.ProceedToNextLevel();  // the wrap to the restart point
        p.system.ProceedToPreviousLevel();
        p.system.ResetLevel();
        p.system.MarkCurrentLevelWon();  // and the app is killed on the success panel
        EXPECT_EQ(commits,
                  (std::vector<std::string>{"0,2,2 won 2", "1,0,3", "1,1,4", "0,0,5", "0,0,4", "0,0,0", "0,0,0 won 0"}));
        prefs.store().SetCommitObserver(nullptr);
    }
    {
        // The next start: the advance and the mark's removal land together, so no kill can
        // leave the next level with the mark still there (which would advance once more).
        harness::GameHarness h;
        auto& prefs = h.engine().Service<Prefs>();
        prefs.Use(engine::KeyValueStore::Open(file));
        std::vector<std::string> commits;
        prefs.store().SetCommitObserver([&] { commits.push_back(FilePosition(file)); });
        Progression p({3, 2});
        ExpectPosition(p.system, {0, 1, 1});
        EXPECT_EQ(commits, std::vector<std::string>{"0,1,1"});
        prefs.store().SetCommitObserver(nullptr);
    }
    engine::KeyValueStore::SetMessageSink(std::move(previousSink));
}

TEST(LevelSystemTest, AStoredWinIsCarriedOutOnceAtTheNextStartAndOnlyForItsOwnPosition) {
    struct Case {
        const char* what;
        Position stored;
        int wonLevel;  // -1: no mark, a save from before the mark
        Position live;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"no mark", {0, 1, 1}, -1, {0, 1, 1}, {}},
        {"won inside a chapter", {0, 1, 1}, 1, {0, 2, 2}, {"levelPassed(2)"}},
        {"won the last level of a chapter", {0, 2, 2}, 2, {1, 0, 3}, {"levelPassed(0)", "chapterPassed(1)"}},
        {"won the last level", {1, 1, 4}, 4, {0, 1, 5}, {"levelPassed(1)", "chapterPassed(0)"}},
        // Left by a build that plays on without knowing the mark: that win was advanced.
        {"a mark of another position", {0, 2, 2}, 1, {0, 2, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::GameHarness h;
        Prefs::SetInt("chapter", c.stored.chapter);
        Prefs::SetInt("level", c.stored.level);
        Prefs::SetInt("virtualLevel", c.stored.virtualIndex);
        if (c.wonLevel >= 0) Prefs::SetInt("wonLevel", c.wonLevel);
        Progression p({3, 2}, /*restart*/ 0, 1);
        ExpectPosition(p.system, c.live);
        ExpectStored(c.live);
        EXPECT_EQ(p.TakeEvents(), c.events);
        EXPECT_FALSE(Prefs::HasKey("wonLevel"));

        p.system.OnEnable();  // read again: nothing left to carry out
        ExpectPosition(p.system, c.live);
    }
}

TEST(LevelSystemTest, ProceedToPreviousLevelStepsBackRaisingNothing) {
    struct Case {
        Position from;
        Position to;
    };
    const Case cases[] = {
        {{0, 2, 2}, {0, 1, 1}},
        {{1, 0, 3}, {0, 2, 2}},   // last level of the previous chapter
        {{0, 0, 0}, {1, 1, -1}},  // from the very first level: the restart point, shown as level 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from chapter " + std::to_string(c.from.chapter) + " level " + std::to_string(c.from.level));
        harness::GameHarness h;
        // The restart point (1, 1) differs from the first level, so the step back from (0, 0)
        // visibly goes there.
        Progression p({3, 2}, /*restart*/ 1, 1);
        // SetLevel derives the virtual index itself: chapter 1 level 0 follows three levels and
        // gets 3, the value listed in `from`.
        p.system.SetLevel(c.from.chapter, c.from.level);
        p.system.ProceedToPreviousLevel();
        ExpectPosition(p.system, c.to);
        ExpectStored(c.to);
        EXPECT_TRUE(p.TakeEvents().empty());
    }
}

TEST(LevelSystemTest, SetLevelRecomputesTheVirtualIndexAndStoresWhatItWasGiven) {
    harness::GameHarness h;
    Progression p({3, 2});
    for (int i = 0; i < 7; ++i) p.system.ProceedToNextLevel();  // wrapped once: (0,2) shown as 8
    ExpectPosition(p.system, {0, 2, 7});
    p.TakeEvents();

    // Three levels in chapter 0 plus level 1 make the virtual index 4, whatever it had grown to
    // before.
    p.system.SetLevel(1, 1);
    ExpectPosition(p.system, {1, 1, 4});  // the count of wraps is gone
    EXPECT_TRUE(p.TakeEvents().empty());

    // The live position is held to the last chapter and its last level, while the store keeps 5
    // and 9 as given.
    p.system.SetLevel(5, 9);
    ExpectPosition(p.system, {1, 1, 4});
    EXPECT_EQ(Prefs::GetInt("chapter"), 5);
    EXPECT_EQ(Prefs::GetInt("level"), 9);
}

TEST(LevelSystemTest, ResetsRaiseTheirEventsAndLeaveTheOtherPartOfThePosition) {
    harness::GameHarness h;
    Progression p({3, 2});
    p.system.SetLevel(1, 1);

    // Only the chapter goes to 0. The virtual index stays 4, although (0, 1) has flat index 1.
    p.system.ResetChapter();
    ExpectPosition(p.system, {0, 1, 4});
    EXPECT_EQ(p.TakeEvents(), std::vector<std::string>{"chapterReset"});

    p.system.ResetLevel();
    ExpectPosition(p.system, {0, 0, 0});
    EXPECT_EQ(p.TakeEvents(), std::vector<std::string>{"levelsReset"});
    ExpectStored({0, 0, 0});
}

}  // namespace
}  // namespace levelstest
