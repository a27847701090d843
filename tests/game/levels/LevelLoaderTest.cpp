/*
 * Drives a level loader through a small game built in code and checks which level scene opens
 * beside "Game", when LevelLoaded is raised, and what is reported when a level cannot start.
 * LevelWorld registers scene builders with the harness; opening "Game" makes the bus, then the
 * probe that subscribes to it, then the manager that holds the loader. Tests step frames from
 * there, and the probe appends to a vector owned by LevelWorld, so records outlive a reload of
 * "Game". The starting level must be set before "Game" opens, as the manager's first frame already
 * asks for a scene.
 */
#include "game/levels/LevelLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "harness/GameHarness.h"
#include "game/levels/EnvironmentRoot.h"
#include "game/levels/LevelExtensions.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelsTestSupport.h"

namespace levelstest {
namespace {

using GameAssets::Scripts::Level::EnvironmentRoot;
using GameAssets::Scripts::Level::LevelLoader;
using GameAssets::Scripts::Level::LevelManager;

// One LevelLoaded as the main scene saw it.
struct Loaded {
    long frame;
    // A handle and not a pointer, so a test can still compare and resolve it after a reload has
    // destroyed the bus.
    engine::Handle bus;
    std::string levelScene;  // the level scene open at that moment
};

// Subscribes to the main scene's bus when it is created, as the main menu does.
class LevelLoadedProbe final : public engine::Component {
public:
    std::vector<Loaded>* record = nullptr;

    // The bus must already exist here, which is why the "Game" builder creates it before the
    // probe. `record` is assigned after AddComponent returns, so the callback reads it through
    // `this` when the event arrives.
    void Awake() override {
        EventManager* bus = EventManager::Instance();
        bus->SubscribeEvent(GameEventType::LevelLoaded, [this, bus] {
            std::string level;
            engine::SceneManager& scenes = gameObject().engine().scenes();
            // Takes the name of the last open scene that is not "Game". With "Game" and "Level3"
            // open it gives "Level3"; with "Game" alone it stays empty.
            for (int i = 0; i < scenes.sceneCount(); ++i)
                if (scenes.GetSceneAt(i)->name() != "Game") level = scenes.GetSceneAt(i)->name();
            record->push_back({gameObject().engine().time().frameCount, bus->handle(), level});
        });
    }
};

// The build of the game: "Game" (bus, probe, level manager) and `levelScenes` level
// scenes, each an environment root unless listed in `withoutRoot`.
class LevelWorld {
public:
    // Registers builders without opening a scene. The defaults give 10 level scenes to 12 levels,
    // so flat indexes 10 and 11 have no scene of their own and exercise the fallback.
    explicit LevelWorld(int levelScenes = 10, std::vector<int> chapters = {12}, std::set<int> withoutRoot = {})
        : progression(std::move(chapters)) {
        loader.levelSystem = &progression.system;
        // Runs again at each load of "Game", so the build count shows reloads. The loader and the
        // progression belong to this world and carry over from one build to the next.
        h.AddScene("Game", [this](engine::Scene& s) {
            ++builds["Game"];
            auto& bus = s.CreateObject("Bus").AddComponent<EventManager>();
            if (busEntries) bus.AddAllEventTypes();
            s.CreateObject("Probe").AddComponent<LevelLoadedProbe>().record = &loaded;
            auto& manager = s.CreateObject("LevelManager").AddComponent<LevelManager>();
            manager.levelLoader = &loader;
            manager.levelSystem = &progression.system;
        });
        for (int k = 1; k <= levelScenes; ++k) {
            const std::string name = "Level" + std::to_string(k);
            const bool marked = !withoutRoot.count(k);
            // `name` and `marked` are captured by value because the builder runs long after this
            // loop iteration has ended.
            h.AddScene(name, [this, name, marked](engine::Scene& s) {
                ++builds[name];
                // A root without an EnvironmentRoot comes first, so finding the environment takes
                // a look past the first root object.
                s.CreateObject("Lights");
                engine::SceneObject& env = s.CreateObject("Environment");
                if (marked) env.AddComponent<EnvironmentRoot>();
            });
        }
    }

    engine::SceneManager& scenes() { return h.engine().scenes(); }
    // A failed assertion returns from this helper only; the calling test goes on.
    void Open(const char* name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        ASSERT_NE(scenes().LoadImmediately(name, mode), nullptr);
    }
    // `count` is the total since the world was made, so a test that has seen one load waits for 2
    // after a reload.
    bool RunUntilLoaded(std::size_t count, int maxFrames = 20) {
        return h.RunUntil([&] { return loaded.size() >= count; }, maxFrames);
    }
    std::vector<std::string> OpenScenes() {
        std::vector<std::string> names;
        for (int i = 0; i < scenes().sceneCount(); ++i) names.push_back(scenes().GetSceneAt(i)->name());
        return names;
    }

    // Declared first, so the engine is up before the progression is built and goes down after the
    // other members.
    harness::GameHarness h;
    bool busEntries = true;  // read when "Game" builds
    Progression progression;
    LevelLoader loader;
    std::vector<Loaded> loaded;
    std::map<std::string, int> builds;
};

// The scene number is the flat index plus one: 0 gives Level1 and 9 gives Level10. Index 10 would
// need Level11, which is not in the build, so Level1 is opened instead.
TEST(LevelLoaderTest, FlatIndexPicksTheLevelSceneFallingBackToLevelOnePastTheBuild) {
    struct Case {
        int flat;
        const char* scene;
        int sceneNumber;
    };
    const Case cases[] = {{0, "Level1", 1}, {9, "Level10", 10}, {10, "Level1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("flat index " + std::to_string(c.flat));
        LevelWorld w;  // "Game" + 10 level scenes, 12 levels in the progression
        w.progression.system.SetLevel(0, c.flat);
        w.Open("Game");
        ASSERT_TRUE(w.RunUntilLoaded(1));
        EXPECT_EQ(w.loaded[0].levelScene, c.scene);
        EXPECT_EQ(w.OpenScenes(), (std::vector<std::string>{"Game", c.scene}));
        EXPECT_EQ(w.loader.CurrentLevelElements().LevelIndex(), c.sceneNumber);
        EXPECT_EQ(w.loader.CurrentLevelElements().Scene(), w.scenes().GetSceneByName(c.scene));
        EXPECT_NE(w.loader.CurrentLevelElements().EnvironmentRoot(), nullptr);
        // The fallback changes the scene alone: at flat index 10 the current level is still entry
        // 10 of the progression, though Level1 is open.
        EXPECT_EQ(w.loader.CurrentLevel(), w.progression.levels[c.flat].get());
        EXPECT_EQ(w.loader.startError(), "");
    }
}

TEST(LevelLoaderTest, LevelLoadedIsRaisedOnceInTheFrameTheAdditiveLoadCompletes) {
    LevelWorld w;
    w.Open("Game");
    w.h.Step();  // LevelManager's first frame asks for Level1
    EXPECT_TRUE(w.loaded.empty());
    EXPECT_EQ(w.scenes().GetSceneByName("Level1"), nullptr);
    // Taken after the frame that asked for the scene, so the later check proves that the event
    // came in a following frame.
    const long asked = w.h.engine().time().frameCount;

    w.h.Step();
    ASSERT_EQ(w.loaded.size(), 1u);
    EXPECT_GT(w.loaded[0].frame, asked);
    EXPECT_EQ(w.loaded[0].levelScene, "Level1");
    // Enough further frames to show that the event is not repeated and the scene is not built
    // again.
    w.h.Step(30);
    EXPECT_EQ(w.loaded.size(), 1u);
    EXPECT_EQ(w.builds["Level1"], 1);
}

// With Level1 already open before the first step, the loader has no load to wait for, so a single
// step is enough. LevelIndex is 0 on this path, while the loading path gives 1 for the same scene.
TEST(LevelLoaderTest, LevelSceneOpenedWithTheMainSceneIsUsedWithoutASecondLoad) {
    LevelWorld w;
    w.Open("Game");
    w.Open("Level1", engine::LoadSceneMode::Additive);
    w.h.Step();
    ASSERT_EQ(w.loaded.size(), 1u) << "raised on the first frame, with nothing to wait for";
    w.h.Step(10);
    EXPECT_EQ(w.builds["Level1"], 1);
    EXPECT_EQ(w.OpenScenes(), (std::vector<std::string>{"Game", "Level1"}));
    EXPECT_EQ(w.loader.CurrentLevelElements().LevelIndex(), 0) << "the flat index on this path";
}

TEST(LevelLoaderTest, LoadNextLevelAdvancesAndReloadsTheMainSceneWithAFreshBus) {
    LevelWorld w;
    w.Open("Game");
    ASSERT_TRUE(w.RunUntilLoaded(1));

    // The progression moves at once, but the scenes change over later frames, hence the check of
    // the index before the wait for a second record.
    LevelManager::Instance()->LoadNextLevel();
    EXPECT_EQ(w.progression.system.CurrentLevelIndex(), 1) << "advanced before the reload";
    ASSERT_TRUE(w.RunUntilLoaded(2));
    EXPECT_EQ(w.loaded[1].levelScene, "Level2");
    EXPECT_NE(w.loaded[1].bus, w.loaded[0].bus);
    EXPECT_EQ(engine::Object::Resolve(w.loaded[0].bus), nullptr) << "the old bus went with its scene";
    EXPECT_EQ(w.OpenScenes(), (std::vector<std::string>{"Game", "Level2"}));
    EXPECT_EQ(w.builds["Game"], 2);
    EXPECT_EQ(w.progression.system.VirtualLevelIndexForUI(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("level"), 1);
    EXPECT_EQ(w.loader.CurrentLevel(), w.progression.levels[1].get());
}

// Flat index 2 opens Level3. Both "Game" and Level3 must be built twice, which tells a real reload
// from a scene that was merely left open, and the live and stored positions stay at 2.
TEST(LevelLoaderTest, RestartLevelReloadsTheSameLevelAndKeepsThePosition) {
    LevelWorld w;
    w.progression.system.SetLevel(0, 2);
    w.Open("Game");
    ASSERT_TRUE(w.RunUntilLoaded(1));

    LevelManager::Instance()->RestartLevel();
    ASSERT_TRUE(w.RunUntilLoaded(2));
    EXPECT_EQ(w.loaded[1].levelScene, "Level3");
    EXPECT_EQ(w.OpenScenes(), (std::vector<std::string>{"Game", "Level3"}));
    EXPECT_EQ(w.builds["Game"], 2);
    EXPECT_EQ(w.builds["Level3"], 2);
    EXPECT_EQ(w.progression.system.CurrentLevelIndex(), 2);
    EXPECT_EQ(w.progression.system.VirtualLevelIndexForUI(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("level"), 2);
}

// Counts matches that do not overlap, as the search resumes after the whole match: "aa" occurs
// twice in "aaaa". `part` must not be empty, or the search would not advance.
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Each case breaks one condition for starting Level3, at chapter 0, level 2. The scene still
// loads, but the event stays unraised and the reason is kept in startError.
TEST(LevelLoaderTest, ALevelThatCannotStartSaysWhyOnceAndRaisesNothing) {
    // What stands in the progression at chapter 0, level 2: the GameLevel put there by default, a
    // level of the framework's own type, or a null pointer.
    enum class Entry { Game, Plain, None };
    struct Case {
        const char* what;
        bool sceneWithoutRoot;
        Entry entry;
        bool logEnabled;
        std::string message;
        bool emptyBus = false;
    };
    const Case cases[] = {
        {"no EnvironmentRoot", true, Entry::Game, true,
         "Level scene 'Level3' cannot start: none of its root objects carries an EnvironmentRoot."},
        {"no EnvironmentRoot, log off", true, Entry::Game, false,
         "Level scene 'Level3' cannot start: none of its root objects carries an EnvironmentRoot."},
        {"entry not a GameLevel", false, Entry::Plain, true,
         "Level scene 'Level3' cannot start: its level entry (chapter 0, level 2) is not a GameLevel."},
        {"no entry", false, Entry::None, true,
         "Level scene 'Level3' cannot start: no level entry at chapter 0, level 2."},
        {"a bus without entries, log off", false, Entry::Game, false,
         "Level scene 'Level3' cannot start: the main scene has no event bus with a LevelLoaded entry.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w(10, {12}, c.sceneWithoutRoot ? std::set<int>{3} : std::set<int>{});
        CorvelFramework::Game::LevelSystem::Level plain;
        if (c.entry == Entry::Plain) w.progression.system.levels[0].levels[2] = &plain;
        if (c.entry == Entry::None) w.progression.system.levels[0].levels[2] = nullptr;
        // The entry is swapped before this call and before "Game" opens, so the loader meets the
        // broken progression from its first frame.
        w.progression.system.SetLevel(0, 2);
        w.busEntries = !c.emptyBus;
        engine::Log::SetEnabled(c.logEnabled);
        w.Open("Game");
        testing::internal::CaptureStderr();
        w.h.Step(10);
        const std::string stderrText = testing::internal::GetCapturedStderr();
        // The switch is global, so it goes back on before the checks, whatever their outcome.
        engine::Log::SetEnabled(true);

        EXPECT_TRUE(w.loaded.empty());
        EXPECT_EQ(w.loader.startError(), c.message);
        // The message may go to the log or to stderr, so both are counted: a sum of 0 means it was
        // lost and 2 means it was said twice.
        EXPECT_EQ(w.h.CountLogged(c.message) + Occurrences(stderrText, c.message), 1);
        if (!c.logEnabled) {
            EXPECT_EQ(Occurrences(stderrText, c.message), 1) << "shown even with the log off";
        }
        EXPECT_EQ(w.scenes().GetSceneByName("Level3") != nullptr, true) << "the scene itself loaded";
    }
}

}  // namespace
}  // namespace levelstest
