// The shipped game's level loop: "Game" loads its level scene, the level is passed, the
// main scene reloads with a fresh bus and the next level, and the position survives in
// the save file for the next run.
#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "harness/GameHarness.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelManager.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::Level::LevelManager;

// Counts LevelLoaded on whichever bus is current.
struct LoadedCounter {
    int count = 0;
    LoadedCounter() {
        // The lambda captures nothing and gets the counter back through self. The observer is
        // registered on the class rather than on one bus, so counting carries on when a reload
        // replaces the bus.
        EventManager::SetRaiseObserver(
            [](GameEventType type, void* self) {
                if (type == GameEventType::LevelLoaded) ++static_cast<LoadedCounter*>(self)->count;
            },
            this);
    }
    // Keeps later raises from writing to a dead counter. It sets null instead of restoring an
    // earlier observer, so two counters must not overlap.
    ~LoadedCounter() { EventManager::SetRaiseObserver(nullptr, nullptr); }
};

bool Loaded(harness::GameHarness& h, const char* scene) {
    return h.engine().scenes().GetSceneByName(scene) != nullptr;
}

TEST(LevelLoopScenarioTest, PassingALevelReloadsGameWithTheNextLevelAndStoresIt) {
    // Lives outside both blocks, so the second harness reads what the first one stored.
    support::TempFolder save("chamber-scenario");
    {
        harness::GameHarness h;
        // Must exist before the game starts, or an early LevelLoaded would be missed.
        LoadedCounter loaded;
        ASSERT_EQ(h.StartShippedGame(save.root()), "");
        ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 1; }, 120)) << "the first level never loaded";
        EXPECT_TRUE(Loaded(h, "Game"));
        EXPECT_TRUE(Loaded(h, "Level1"));
        EXPECT_EQ(h.engine().scenes().sceneCount(), 2);

        // Turns false once its bus is destroyed, which a raw pointer could not show after the
        // reload.
        engine::Ref<EventManager> firstBus(EventManager::Instance());
        ASSERT_TRUE(firstBus);
        LevelManager* levels = LevelManager::Instance();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->GetCurrentLevelIndex(), 1);

        levels->LoadNextLevel();
        // The stored level counts from 0 within its chapter, while GetCurrentLevelIndex gives 1
        // for Level1. Level2 is therefore saved as chapter 0, level 1, virtualLevel 1.
        EXPECT_EQ(engine::Prefs::GetInt("level", -1), 1) << "the position is stored before the reload";
        ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 2; }, 120)) << "the next level never loaded";
        EXPECT_FALSE(firstBus) << "the main scene came back with a fresh bus";
        EXPECT_NE(EventManager::Instance(), nullptr);
        EXPECT_TRUE(Loaded(h, "Game"));
        EXPECT_TRUE(Loaded(h, "Level2"));
        EXPECT_FALSE(Loaded(h, "Level1"));
        EXPECT_EQ(h.engine().scenes().sceneCount(), 2);
        // Asks for the instance again, since levels was fetched before the main scene was
        // reloaded.
        EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 2);
        EXPECT_EQ(engine::Prefs::GetInt("chapter", -1), 0);
        EXPECT_EQ(engine::Prefs::GetInt("virtualLevel", -1), 1);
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

TEST(LevelLoopScenarioTest, RestartKeepsTheLevel) {
    harness::GameHarness h;
    LoadedCounter loaded;
    ASSERT_EQ(h.StartShippedGame(), "");
    ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 1; }, 120));
    LevelManager::Instance()->RestartLevel();
    // The second LevelLoaded is the proof that a reload took place, as scene name and index are
    // the same before and after.
    ASSERT_TRUE(h.RunUntil([&] { return loaded.count == 2; }, 120));
    EXPECT_TRUE(Loaded(h, "Level1"));
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 1);
}

}  // namespace
