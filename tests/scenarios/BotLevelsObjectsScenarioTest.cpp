// The bot plays every shipped level in order, buying between them, and a level it loses
// at its wall and restarts: once a level has loaded, no frame of its play makes a scene
// object. Everything a run spawns (shots, shells, effects, the minigame's bullets, the
// domino stack's pieces) comes from pools filled with the level, which is also what
// keeps those frames off the heap. Only the frames that rebuild the main scene and
// build the level make objects.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/autoplay/LevelPlay.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace bot_levels_objects_test {
namespace {

struct Growth {
    int level;  // counted from 1 over the run's levels
    int frame;
    long made;
};

struct Played {
    std::vector<app::LevelResult> results;
    std::vector<Growth> growths;  // play frames that made objects
    int playFrames = 0;
    int levelLoads = 0;
};

std::size_t ObjectCount(engine::Engine& engine) {
    std::size_t count = 0;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i) count += engine.scenes().GetSceneAt(i)->objectCount();
    return count;
}

Played Play(int startLevel, bool buy, int levels) {
    engine::Engine engine;
    std::ostringstream quiet;
    app::EventTrace trace(engine, quiet);
    app::StartSettings settings;
    settings.inMemoryStore = true;
    settings.seed = engine::Random::kDefaultSeed;
    settings.startLevel = startLevel;
    Played p;
    if (auto error = app::StartGame(engine, settings)) {
        ADD_FAILURE() << *error;
        return p;
    }
    // A frame that completes a scene load is part of a level change; the level is in play
    // from the frame after its own scene has loaded until the main scene is rebuilt.
    bool loadedThisFrame = false, levelInPlay = false;
    const int listener = engine.scenes().AddSceneLoadedListener([&](engine::Scene&, engine::LoadSceneMode mode) {
        loadedThisFrame = true;
        levelInPlay = mode == engine::LoadSceneMode::Additive;
        p.levelLoads += levelInPlay ? 1 : 0;
    });
    app::PlayPlan plan;
    plan.autoplay = true;
    plan.buy = buy;
    plan.levels = levels;
    plan.frames = 3 * 60 * 60;
    std::size_t before = 0;
    int frame = 0;
    plan.afterFrame = [&] {
        const std::size_t now = ObjectCount(engine);
        ++frame;
        if (!loadedThisFrame && levelInPlay) {
            ++p.playFrames;
            if (now > before) p.growths.push_back({p.levelLoads, frame, static_cast<long>(now - before)});
        }
        loadedThisFrame = false;
        before = now;
    };
    app::PlayLevels(engine, trace, plan, [&](const app::LevelResult& r) { p.results.push_back(r); });
    engine.scenes().RemoveSceneLoadedListener(listener);
    return p;
}

std::string Listed(const std::vector<Growth>& growths) {
    std::string text;
    for (const Growth& g : growths)
        text += " level " + std::to_string(g.level) + " frame " + std::to_string(g.frame) + ": " +
                std::to_string(g.made) + ";";
    return text;
}

TEST(BotLevelsObjectsScenarioTest, NoPlayFrameOfAnyShippedLevelMakesAnObject) {
    const Played won = Play(0, true, 12);
    ASSERT_EQ(won.results.size(), 12u);
    for (const app::LevelResult& r : won.results) EXPECT_TRUE(r.won) << "level " << r.level << " lost at " << r.where;
    EXPECT_GT(won.playFrames, 12 * 1200);
    EXPECT_TRUE(won.growths.empty()) << won.growths.size() << " frames:" << Listed(won.growths);

    // Without upgrades the wall of level 10 stands: the loss, its panel and the restart.
    const Played lost = Play(10, false, 1);
    ASSERT_EQ(lost.results.size(), 1u);
    EXPECT_FALSE(lost.results[0].won);
    EXPECT_EQ(lost.results[0].where, "wall");
    EXPECT_EQ(lost.levelLoads, 2) << "the restart loaded the level again";
    EXPECT_TRUE(lost.growths.empty()) << lost.growths.size() << " frames:" << Listed(lost.growths);
}

}  // namespace
}  // namespace bot_levels_objects_test
