/*
 * Writes a small content folder, registers the type names its files use, loads it and starts the
 * "Game" scene, then waits until "Level1" has been loaded through the level manager. After that it
 * checks that references between the asset files were resolved to the same shared objects that a
 * lookup by name returns. The order matters: the files must exist and the types must be registered
 * before the content is loaded, and the event bus can be subscribed to only once "Game" has
 * created it.
 */
#include "game/levels/RegisterLevelsTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/EventManager.h"
#include "game/core/RegisterCoreTypes.h"
#include "data/ContentLoader.h"
#include "data/Resources.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/TypedGameEvent.h"
#include "harness/GameHarness.h"
#include "support/TempFolder.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Zoning.h"

namespace levelstest {
namespace {

using namespace GameAssets::Scripts::Level;

// A content folder of its own, removed afterwards.

std::string BusEntries() {
    std::string entries;
    // Going through the enum's own names gives each event type an entry, so the scene written
    // below keeps up when a type is added.
    for (std::string_view name : engine::EnumNames<GameEventType>::names)
        entries += std::string(entries.empty() ? "" : ", ") + "{\"eventType\": \"" + std::string(name) + "\"}";
    return entries;
}

// The least the shipped content needs for "Game" to start "Level1".
void WriteMinimalGame(const support::TempFolder& content) {
    // Only these two scenes exist in the folder. The assets Level_2 and Level_3 name scenes that
    // have no file, so a test that proceeds past the first level must add them.
    content.Write("build.json", R"({"scenes": ["Game", "Level1"]})");
    content.Write("scenes/Game.scene.json", R"({"objects": [
  {"name": "EventManager", "components": [{"type": "EventManager", "events": [)" + BusEntries() + R"(]}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager",
     "levelLoader": {"asset": "LevelLoader"}, "levelSystem": {"asset": "GameLevelSystem"}}]}
]})");
    content.Write("scenes/Level1.scene.json",
                  R"({"objects": [{"name": "Environment", "components": [{"type": "EnvironmentRoot"}]}]})");
    content.Write("assets/LevelLoader.json", R"({"type": "LevelLoader",
  "levelSystem": {"asset": "GameLevelSystem"}, "onNextLevelLoaded": {"asset": "OnNextLevelLoaded"},
  "zoning": {"asset": "Zoning"}})");
    // Two chapters, of two levels and one, which gives the total of 3 checked below. The restart
    // point, chapter 0 and level 1, is Level_2.
    content.Write("assets/GameLevelSystem.json", R"({"type": "GameLevelSystem",
  "levels": [{"levels": [{"asset": "Level_1"}, {"asset": "Level_2"}]}, {"levels": [{"asset": "Level_3"}]}],
  "onLevelsReset": {"asset": "OnLevelsReset"}, "onChapterReset": {"asset": "OnChapterReset"},
  "onLevelPassed": {"asset": "OnLevelPassed"}, "onChapterPassed": {"asset": "OnChapterPassed"},
  "restartChapterIndex": 0, "restartLevelIndex": 1})");
    for (int i = 1; i <= 3; ++i)
        content.Write("assets/Level_" + std::to_string(i) + ".json",
                      R"({"type": "GameLevel", "sceneNameToLoad": "Level)" + std::to_string(i) + "\"}");
    // The reset events carry no value, while the passed events in the next loop carry an index and
    // so need the integer type.
    for (const char* name : {"OnNextLevelLoaded", "OnLevelsReset", "OnChapterReset"})
        content.Write(std::string("assets/") + name + ".json", R"({"type": "GameEvent"})");
    for (const char* name : {"OnLevelPassed", "OnChapterPassed"})
        content.Write(std::string("assets/") + name + ".json", R"({"type": "IntGameEvent"})");
    content.Write("assets/Zoning.json", R"({"type": "Zoning", "gameLevelSystem": {"asset": "GameLevelSystem"},
  "skyboxColors": ["#FF0000", "#00FF00"], "water01Colors": [], "water02Colors": [],
  "fogColors": ["#000000", "#FFFFFF"], "levelIndexToChangeZone": 2})");
}

TEST(RegisterLevelsTypesTest, ContentFilesNameTheTypesAndFieldsAndGameStartsLevel1) {
    support::TempFolder content;
    WriteMinimalGame(content);
    harness::GameHarness h;
    data::Resources& resources = h.engine().Service<data::Resources>();
    RegisterCoreTypes(resources.registry());
    RegisterLevelsTypes(resources.registry());
    // The strings must equal the "type" written in the event files, as the loader finds a type by
    // that name.
    resources.registry().RegisterAsset<Signalry::GameEvent>("GameEvent");
    resources.registry().RegisterAsset<Signalry::IntGameEvent>("IntGameEvent");
    // The result converts to true on failure, hence the negated check.
    ASSERT_FALSE(data::ContentLoader::Load(h.engine(), content.root()));

    ASSERT_NE(h.engine().scenes().LoadImmediately("Game"), nullptr) << (h.log().empty() ? "" : h.log()[0].text);
    int loaded = 0;
    // The manager instance comes from the "Game" scene, so this can't move above the load. The
    // level has to finish loading in a later frame for the count to rise.
    EventManager::Instance()->SubscribeEvent(GameEventType::LevelLoaded, [&] { ++loaded; });
    ASSERT_TRUE(h.RunUntil([&] { return loaded > 0; }, 10)) << (h.log().empty() ? "" : h.log()[0].text);
    EXPECT_NE(h.engine().scenes().GetSceneByName("Level1"), nullptr);

    auto* loader = data::Resources::Get<LevelLoader>("LevelLoader");
    auto* system = data::Resources::Get<GameLevelSystem>("GameLevelSystem");
    ASSERT_TRUE(loader && system);
    // Compares addresses: the loader must refer to the one shared progression asset, not to an
    // equal copy.
    EXPECT_EQ(loader->levelSystem, system);
    EXPECT_EQ(loader->CurrentLevel(), data::Resources::Get<GameLevel>("Level_1"));
    EXPECT_EQ(loader->CurrentLevel()->SceneNameToLoad(), "Level1");
    EXPECT_EQ(system->TotalLevelCount(), 3);
    EXPECT_EQ(system->restartLevelIndex, 1);
    EXPECT_EQ(system->onLevelPassed, data::Resources::Get<Signalry::IntGameEvent>("OnLevelPassed"));
    ASSERT_NE(loader->zoning, nullptr);
    EXPECT_EQ(loader->zoning->gameLevelSystem, system);
    EXPECT_EQ(loader->zoning->fogColors.size(), 2u);
    EXPECT_EQ(loader->zoning->levelIndexToChangeZone, 2);
    // Nothing is stored in this test's preferences, so the position is the first level, index 0,
    // and the number shown is one higher.
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 1) << "the level number shown";
}

}  // namespace
}  // namespace levelstest
