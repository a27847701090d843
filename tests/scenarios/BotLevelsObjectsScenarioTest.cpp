// The bot plays every shipped level in order, buying between them, and a level it loses
// at its wall and restarts: once a level has loaded, no frame of its play makes a scene
// object. Everything a run spawns (shots, shells, effects, the minigame's bullets, the
// domino stack's pieces) comes from pools filled with the level, which is also what
// keeps those frames off the heap. Only the frames that rebuild the main scene and
// build the level make objects.
// The same runs, counted on the whole process's heap frame by frame (the bot's own
// looking included): every frame in which the loader gains a bullet (its subscription
// and its place on the path), a shot throws a shell or a gathered bullet lands allocates
// nothing; their room was made while the level loaded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/EventTrace.h"
#include "app/GameStart.h"
#include "app/autoplay/LevelPlay.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/minigame/MinigameManager.h"
#include "game/weapon/GunManager.h"
#include "support/AllocationCounter.h"

namespace bot_levels_objects_test {
namespace {

struct Growth {
    int level;  // counted from 1 over the run's levels
    int frame;
    long made;
};

// What happened in a play frame, as the gun and the minigame show it afterwards.
struct Moments {
    bool loaderGrew = false;
    bool shellThrown = false;
    bool bulletLanded = false;
};

struct Heaped {
    int level;
    int frame;
    long allocations;
    Moments moments;
};

struct Played {
    std::vector<app::LevelResult> results;
    std::vector<Growth> growths;  // play frames that made objects
    std::vector<Heaped> heaped;   // play frames with one of the moments that allocated
    int moments[3] = {};          // play frames seen with each moment
    int playFrames = 0;
    int levelLoads = 0;
};

// The sizes the moments are read from.
struct Sizes {
    std::size_t loader = 0, shells = 0, landed = 0;
    bool run = false;  // the loader grows in the shop too, where buying writes the save
};

Sizes Measure() {
    Sizes sizes;
    if (GunManager* gun = GunManager::Instance()) {
        sizes.loader = gun->pathBullets.size();
        sizes.run = gun->runStarted();
        if (engine::Transform* point = gun->shellPoint.Get()) sizes.shells = point->children().size();
    }
    if (MinigameManager* minigame = MinigameManager::Instance()) sizes.landed = minigame->currentBullets.size();
    return sizes;
}

std::size_t ObjectCount(engine::Engine& engine) {
    std::size_t count = 0;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i) count += engine.scenes().GetSceneAt(i)->objectCount();
    return count;
}

Played Play(int startLevel, bool buy, int levels) {
    engine::Engine engine;
    std::ostringstream quiet;
    app::EventTrace trace(engine, quiet);
    const app::StartSettings settings = app::FreshInMemory(startLevel);
    Played p;
    p.results.reserve(16);  // the test's own bookkeeping stays off the counted frames
    p.heaped.reserve(256);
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
    Sizes sizesBefore;
    int frame = 0;
    bool counting = false;
    // Counted from the end of one frame's check to the end of the next: the whole frame,
    // the bot's input and the recorder's look included.
    plan.afterFrame = [&] {
        const long allocations = counting ? support::AllocationCounter::End() : 0;
        const std::size_t now = ObjectCount(engine);
        const Sizes sizes = Measure();
        ++frame;
        if (!loadedThisFrame && levelInPlay) {
            ++p.playFrames;
            if (now > before) p.growths.push_back({p.levelLoads, frame, static_cast<long>(now - before)});
            const Moments m{sizes.run && sizes.loader > sizesBefore.loader, sizes.shells > sizesBefore.shells,
                            sizes.landed > sizesBefore.landed};
            p.moments[0] += m.loaderGrew;
            p.moments[1] += m.shellThrown;
            p.moments[2] += m.bulletLanded;
            if ((m.loaderGrew || m.shellThrown || m.bulletLanded) && allocations > 0)
                p.heaped.push_back({p.levelLoads, frame, allocations, m});
        }
        loadedThisFrame = false;
        before = now;
        sizesBefore = sizes;
        counting = true;
        support::AllocationCounter::Begin();
    };
    app::PlayLevels(engine, trace, plan, [&](const app::LevelResult& r) { p.results.push_back(r); });
    if (counting) support::AllocationCounter::End();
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

std::string Listed(const std::vector<Heaped>& heaped) {
    std::string text;
    for (const Heaped& h : heaped)
        text += " level " + std::to_string(h.level) + " frame " + std::to_string(h.frame) + ": " +
                std::to_string(h.allocations) + (h.moments.loaderGrew ? " loader" : "") +
                (h.moments.shellThrown ? " shell" : "") + (h.moments.bulletLanded ? " landing" : "") + ";";
    return text;
}

TEST(BotLevelsObjectsScenarioTest, NoPlayFrameOfAnyShippedLevelMakesAnObject) {
    const Played won = Play(0, true, 12);
    ASSERT_EQ(won.results.size(), 12u);
    for (const app::LevelResult& r : won.results) EXPECT_TRUE(r.won) << "level " << r.level << " lost at " << r.where;
    EXPECT_GT(won.playFrames, 12 * 1200);
    EXPECT_TRUE(won.growths.empty()) << won.growths.size() << " frames:" << Listed(won.growths);
    // Each moment happened in the run, and none of its frames allocated.
    EXPECT_GT(won.moments[0], 12) << "loader bullets joined";
    EXPECT_GT(won.moments[1], 12 * 5) << "shells thrown";
    EXPECT_GT(won.moments[2], 12) << "bullets landed";
    EXPECT_TRUE(won.heaped.empty()) << won.heaped.size() << " frames:" << Listed(won.heaped);

    // Without upgrades the wall of level 10 stands: the loss, its panel and the restart.
    const Played lost = Play(10, false, 1);
    ASSERT_EQ(lost.results.size(), 1u);
    EXPECT_FALSE(lost.results[0].won);
    EXPECT_EQ(lost.results[0].where, "wall");
    EXPECT_EQ(lost.levelLoads, 2) << "the restart loaded the level again";
    EXPECT_TRUE(lost.growths.empty()) << lost.growths.size() << " frames:" << Listed(lost.growths);
    EXPECT_TRUE(lost.heaped.empty()) << lost.heaped.size() << " frames:" << Listed(lost.heaped);
}

}  // namespace
}  // namespace bot_levels_objects_test
