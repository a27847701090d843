/*
 * Starts the game in-process on a copy of the shipped content that breaks one rule, and checks
 * that it is refused with the right text at the right file. The first test runs a table of edits
 * and reads the error that StartGame returns. The second starts on good content, breaks the level
 * scene afterwards, and finds the same kind of message in the log and a reason in the level
 * loader. Each run has its own copy and engine, so one break cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/ContentCopy.h"
#include "app/GameContentRules.h"
#include "app/GameStart.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelManager.h"

namespace {

using apptest::ContentCopy;
using Json = nlohmann::ordered_json;

// The store stays in memory, so a run leaves no save behind. The log is kept on after the start
// because the second test reads messages that appear only while the engine ticks.
app::StartSettings InMemory(const ContentCopy& content) {
    app::StartSettings settings;
    settings.contentDir = content.root();
    settings.inMemoryStore = true;
    settings.silenceLogAfterStart = false;
    return settings;
}

TEST(GameContentRulesTest, EachRuleNamesTheFileAndTheSpot) {
    // Makes an edit that swaps the whole scene list. Only the pointer is captured, which is enough
    // for string literals since they live as long as the program.
    auto build = [](const char* scenes) {
        return [scenes](const ContentCopy& c) {
            c.EditJson("build.json", [scenes](Json& j) { j["scenes"] = Json::parse(scenes); });
        };
    };
    auto game = [](std::function<void(Json&)> change) {
        return [change](const ContentCopy& c) { c.EditJson("scenes/Game.scene.json", change); };
    };
    const apptest::BrokenContent cases[] = {
        {"no scenes", build("[]"), "build.json",
         "the build lists no scenes; position 0 must be the main scene \"Game\""},
        {"main scene not first", build(R"(["Level1", "Game"])"), "build.json",
         "position 0 must be the main scene \"Game\""},
        {"no level", build(R"(["Game"])"), "build.json",
         "the build lists no level scene; position 1 must be \"Level1\""},
        {"a gap in the levels", build(R"(["Game", "Level1", "Level3"])"), "build.json",
         "position 2 must be the level scene \"Level2\""},
        {"bus entries missing", game([](Json& s) {
             Json& events = apptest::RootObject(s, "EventManager")["components"][0]["events"];
             events.erase(events.begin());
             // end() is asked for again because the first erase invalidates iterators into the
             // array. With the first and last entries gone, one message must name both missing
             // events.
             events.erase(events.end() - 1);
         }),
         "scenes/Game.scene.json",
         "object 'EventManager', component EventManager, field 'events': the bus has no entry for GameStart, "
         "WeaponEvolve"},
        {"bus inactive", game([](Json& s) { apptest::RootObject(s, "EventManager")["active"] = false; }),
         "scenes/Game.scene.json", "the main scene needs an active EventManager (the event bus)"},
        {"level manager missing",
         game([](Json& s) { apptest::RootObject(s, "LevelManager")["components"] = Json::array(); }),
         "scenes/Game.scene.json", "the main scene needs an active LevelManager (it starts the level)"},
        {"level manager without progression",
         game([](Json& s) { apptest::RootObject(s, "LevelManager")["components"][0].erase("levelSystem"); }),
         "scenes/Game.scene.json",
         "object 'LevelManager', component LevelManager, field 'levelSystem': the level manager needs its "
         "GameLevelSystem asset"},
        {"environment root below the root",
         [](const ContentCopy& c) {
             // The component exists here but sits on a child of "Level", so a search through the
             // whole tree would wrongly accept the scene.
             c.Write("scenes/Level2.scene.json", R"({"objects": [{"name": "Level", "children": [
                 {"name": "Environment", "components": [{"type": "EnvironmentRoot"}]}]}]})");
         },
         "scenes/Level2.scene.json", "a level scene needs an EnvironmentRoot on one of its root objects"},
    };
    for (const apptest::BrokenContent& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy content;
        c.edit(content);
        engine::Engine engine;
        auto error = app::StartGame(engine, InMemory(content));
        // A returned value means failure. ASSERT stops here when there is none, since the next
        // line dereferences it.
        ASSERT_TRUE(error);
        // MessageAt checks the file and drops line and column, so the table does not depend on how
        // the edited JSON is laid out.
        EXPECT_EQ(apptest::MessageAt(*error, content.Path(c.file)), c.Expected(content));
        EXPECT_EQ(engine.scenes().sceneCount(), 0) << "nothing loads";
    }
}

// The rules hold for every load, not only the start-up check: a level scene broken
// while the game runs loads nothing, and the level says it cannot start.
TEST(GameContentRulesTest, ASceneThatBreaksARuleLaterLoadsNothing) {
    using GameAssets::Scripts::Level::LevelManager;
    ContentCopy content;
    engine::Engine engine;
    std::vector<std::string> logged;
    // An earlier game in this process may have switched the log off.
    const bool wasEnabled = engine::Log::IsEnabled();
    engine::Log::SetEnabled(true);
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    ASSERT_FALSE(app::StartGame(engine, InMemory(content)));
    // Valid JSON with one root object, so parsing succeeds and only the EnvironmentRoot rule can
    // refuse it.
    content.Write("scenes/Level1.scene.json", R"({"objects": [{"name": "Lights"}]})");
    // The level is loaded during these ticks and not inside StartGame, which is why an edit made
    // after the start still takes effect.
    for (int i = 0; i < 10; ++i) engine.Tick(1.f / 60.f);
    // The sink refers to the local vector, so it is put back ahead of the ASSERTs below, which
    // return early on failure.
    engine::Log::SetSink(previous);
    engine::Log::SetEnabled(wasEnabled);

    EXPECT_EQ(engine.scenes().GetSceneByName("Level1"), nullptr);
    ASSERT_NE(engine.scenes().GetSceneByName("Game"), nullptr);
    LevelManager* manager = engine.FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->levelLoader->startError(), "Level scene 'Level1' cannot start: it could not be loaded.");
    // Column 13 is the opening bracket of the list: the brace is column 1, "objects" with its
    // quotes takes 2 to 10, then come the colon and a space.
    const std::string rule = content.Path("scenes/Level1.scene.json") +
                             ":1:13: a level scene needs an EnvironmentRoot on one of its root objects";
    EXPECT_EQ(std::count(logged.begin(), logged.end(), rule), 1) << (logged.empty() ? "" : logged.front());
}

}  // namespace
