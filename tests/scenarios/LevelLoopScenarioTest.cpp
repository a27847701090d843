// The shipped game's level loop: "Game" loads its level scene, the level is passed, the
// main scene reloads with a fresh bus and the next level, and the position survives in
// the save file for the next run, a won level's even when the app quits before Continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "harness/GameHarness.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelManager.h"
#include "game/ui/UiTestSupport.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::Currency;
using GameAssets::Scripts::Level::LevelManager;

// Counts LevelLoaded on whichever bus is current.
struct LoadedCounter {
    int count = 0;
    LoadedCounter() {
        // The observer is a plain function with a data pointer, so the lambda captures nothing and
        // gets the counter through `self`. It is set on the class, not on one bus, so the count
        // carries on from 1 to 2 when a reload replaces the bus.
        EventManager::SetRaiseObserver(
            [](GameEventType type, void* self) {
                if (type == GameEventType::LevelLoaded) ++static_cast<LoadedCounter*>(self)->count;
            },
            this);
    }
    // Taking the observer off here keeps later raises from writing to a destroyed counter. The
    // tests declare the counter after the harness, so it goes first and the harness's teardown is
    // not counted.
    ~LoadedCounter() { EventManager::SetRaiseObserver(nullptr, nullptr); }
};

bool Loaded(harness::GameHarness& h, const char* scene) {
    return h.engine().scenes().GetSceneByName(scene) != nullptr;
}

TEST(LevelLoopScenarioTest, PassingALevelReloadsGameWithTheNextLevelAndStoresIt) {
    support::TempFolder save("chamber-scenario");
    {
        // The harness lives in its own block so that the first run has ended before the second one
        // opens the same save folder; `save` outlives both.
        harness::GameHarness h;
        LoadedCounter loaded;
        ASSERT_EQ(h.StartShippedGame(save.root()), "");
        ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 1; }, 120)) << "the first level never loaded";
        EXPECT_TRUE(Loaded(h, "Game"));
        EXPECT_TRUE(Loaded(h, "Level1"));
        EXPECT_EQ(h.engine().scenes().sceneCount(), 2);

        // A Ref, not a raw pointer, because it turns false once its bus is destroyed, and that is
        // how the check after the reload tells a new bus from the old one.
        engine::Ref<EventManager> firstBus(EventManager::Instance());
        ASSERT_TRUE(firstBus);
        LevelManager* levels = LevelManager::Instance();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->GetCurrentLevelIndex(), 1);

        levels->LoadNextLevel();
        // No frame is stepped between the call and this read, so the value must already be stored
        // when LoadNextLevel returns. The stored level counts from 0 within its chapter: Level2,
        // build position 2, is chapter 0, level 1.
        EXPECT_EQ(engine::Prefs::GetInt("level", -1), 1) << "the position is stored before the reload";
        ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 2; }, 120)) << "the next level never loaded";
        EXPECT_FALSE(firstBus) << "the main scene came back with a fresh bus";
        EXPECT_NE(EventManager::Instance(), nullptr);
        EXPECT_TRUE(Loaded(h, "Game"));
        EXPECT_TRUE(Loaded(h, "Level2"));
        EXPECT_FALSE(Loaded(h, "Level1"));
        EXPECT_EQ(h.engine().scenes().sceneCount(), 2);
        // The manager is asked for again because `levels` was taken before the main scene
        // reloaded.
        EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 2);
        EXPECT_EQ(engine::Prefs::GetInt("chapter", -1), 0);
        EXPECT_EQ(engine::Prefs::GetInt("virtualLevel", -1), 1);
        // The log's front is read only if the check fails, and then the log has at least one
        // entry.
        EXPECT_FALSE(h.Logged("error")) << h.log().front().text;
    }
    {
        // The next run, on the same save file, starts where the last one stopped.
        harness::GameHarness h;
        LoadedCounter loaded;
        ASSERT_EQ(h.StartShippedGame(save.root()), "");
        ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 1; }, 120));
        EXPECT_TRUE(Loaded(h, "Level2"));
        EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 2);
    }
}

TEST(LevelLoopScenarioTest, AWonLevelIsNotPlayedAgainWhenTheAppQuitsOnTheSuccessPanel) {
    auto previousSink = engine::KeyValueStore::SetMessageSink([](std::string_view) {});
    // Both ways of leaving the panel must end in the same file, so the checks after the second run
    // are shared. Each pass gets its own folder and starts from no progress.
    for (const bool pressContinue : {false, true}) {
        SCOPED_TRACE(pressContinue ? "Continue pressed" : "quit on the success panel");
        support::TempFolder save("chamber-win-scenario");
        const std::filesystem::path file = std::filesystem::path(save.root()) / engine::KeyValueStore::kFileName;
        float balance = 0;
        {
            uitest::ShippedGame g(save.root());
            ASSERT_EQ(g.startError, "");
            ASSERT_TRUE(g.WaitForLevel());
            Currency::Instance()->AddCurrency(40);  // the level's pickups, each stored at once
            balance = Currency::Instance()->CurrentCurrency();

            // The win is one commit, and what it leaves in the file goes on from the next level.
            int commits = 0;
            engine::KeyValueStore& store = g.h.engine().Service<engine::Prefs>().store();
            // Set after the pickups' money is stored, so only the win's commit counts. Reading the
            // file from inside the observer shows that the won level and the balance arrive
            // together, with no state on disk holding just one.
            store.SetCommitObserver([&] {
                ++commits;
                auto reader = engine::KeyValueStore::Open(file);  // a second copy: reads, never writes
                EXPECT_EQ(reader->GetInt("wonLevel", -1), 0);
                EXPECT_EQ(reader->GetFloat("currency", -1.f), balance);
            });
            GameManager::Instance()->WinGame();
            // Cleared before `commits` goes out of scope, as the game outlives it, and before
            // Continue can store anything more.
            store.SetCommitObserver(nullptr);
            EXPECT_EQ(commits, 1);

            // The success panel opens about a second after the win, so 1.1 seconds is just past
            // it. The digits of Showing stand for main menu, in-game, success and fail panel.
            g.h.RunFor(1.1f);
            ASSERT_EQ(g.Showing(), "0010");
            if (pressContinue) {
                g.TapAt(g.ScreenPoint("UIManager/Success/ContinueButton"));
                ASSERT_TRUE(g.WaitForLevel(2));
            }
        }
        {
            uitest::ShippedGame g(save.root());
            ASSERT_TRUE(g.WaitForLevel());
            EXPECT_TRUE(Loaded(g.h, "Level2"));
            EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 2);
            // An exact match, so paying the level's money out again while moving past the won
            // level would fail here.
            EXPECT_EQ(Currency::Instance()->CurrentCurrency(), balance) << "the level's money, counted once";
        }
        auto stored = engine::KeyValueStore::Open(file);
        EXPECT_EQ(stored->GetInt("chapter", -1), 0);
        EXPECT_EQ(stored->GetInt("level", -1), 1);
        EXPECT_EQ(stored->GetInt("virtualLevel", -1), 1);
        EXPECT_FALSE(stored->HasKey("wonLevel"));
    }
    engine::KeyValueStore::SetMessageSink(std::move(previousSink));
}

TEST(LevelLoopScenarioTest, RestartKeepsTheLevel) {
    harness::GameHarness h;
    LoadedCounter loaded;
    ASSERT_EQ(h.StartShippedGame(), "");
    ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 1; }, 120));
    LevelManager::Instance()->RestartLevel();
    // Waiting for the second load matters: Level1 was loaded before the restart too, so the checks
    // below would pass on the old scene.
    ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 2; }, 120));
    EXPECT_TRUE(Loaded(h, "Level1"));
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 1);
}

}  // namespace
