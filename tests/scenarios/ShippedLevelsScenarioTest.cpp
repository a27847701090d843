// The shipped levels as a player meets them: a save positioned at a level, a tap,
// a fixed steering script played through the engine's input script (as --input reads
// it), and the run goes on to the finish and its win. The station chain of each level
// really feeds its minigame, and a level in play allocates nothing in its steady frames.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "game/finish/FinishObject.h"
#include "game/levels/LevelManager.h"
#include "game/minigame/BandObject.h"
#include "game/player/PlayerMovement.h"
#include "game/track/Enemy.h"
#include "game/track/Gate.h"
#include "game/track/Wall.h"
#include "game/ui/UiTestSupport.h"
#include "game/weapon/GunManager.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::Level::LevelManager;
using uitest::ShippedGame;

// A tap off the interface at frame 30 starts the run; a drag then swings the lane right,
// left and back to the middle over the first seconds.
std::string SteeringScript() {
    std::string text = "30 down 0 540 600\n34 up 0\n60 down 0 540 500\n";
    float x = 540;
    for (int frame = 62; frame <= 420; frame += 2) {
        x += frame < 180 ? 3.f : frame < 300 ? -3.f : 3.f;
        text += std::to_string(frame) + " move 0 " + std::to_string(static_cast<int>(x)) + " 500\n";
    }
    return text + "424 up 0\n";
}

engine::InputScript Parsed(const std::string& text) {
    engine::InputScript script;
    engine::InputScriptError error;
    EXPECT_TRUE(script.Parse(text, error)) << error.message;
    return script;
}

// The first frame each event was raised on, 0 while it has not been.
struct FirstRaised {
    std::array<int, 64> frame{};
    void Watch(const ShippedGame& g, int now) {
        for (GameEventType type : {GameEventType::GameStart, GameEventType::MinigameEnter,
                                   GameEventType::MinigameExit, GameEventType::ReachedFinish, GameEventType::GameWon})
            if (!frame[static_cast<int>(type)] && g.Raised(type) > 0) frame[static_cast<int>(type)] = now;
    }
    int operator[](GameEventType type) const { return frame[static_cast<int>(type)]; }
};

// Plays until the win (or `maxFrames`), noting when each event first came and how many
// bullets the loader held at the start of the run and after the minigame.
struct Played {
    FirstRaised first;
    std::size_t loaderAtStart = 0;
    std::size_t loaderAfterMinigame = 0;
};

Played PlayToWin(ShippedGame& g, int maxFrames = 4800) {
    Played p;
    for (int i = 0; i < maxFrames && !p.first[GameEventType::GameWon]; ++i) {
        g.h.Step();
        const int now = g.h.engine().time().frameCount;
        const bool started = p.first[GameEventType::GameStart] != 0;
        const bool exited = p.first[GameEventType::MinigameExit] != 0;
        p.first.Watch(g, now);
        GunManager* gun = GunManager::Instance();
        if (!gun) continue;
        if (!started && p.first[GameEventType::GameStart]) p.loaderAtStart = gun->pathBullets.size();
        if (!exited && p.first[GameEventType::MinigameExit]) p.loaderAfterMinigame = gun->pathBullets.size();
    }
    return p;
}

TEST(ShippedLevelsScenarioTest, AScriptedInputPlaysLevelOneFromAFreshSaveToTheSuccessPanel) {
    support::TempFolder save("chamber-levels-scenario");
    ShippedGame g(save.root());
    ASSERT_EQ(g.startError, "");
    engine::InputScriptPlayer input(g.h.engine().Service<engine::Input>(), Parsed(SteeringScript()));
    ASSERT_TRUE(g.WaitForLevel());
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 1);

    const Played p = PlayToWin(g);
    ASSERT_NE(p.first[GameEventType::GameWon], 0) << "level 1 was never won";
    EXPECT_LT(p.first[GameEventType::GameStart], p.first[GameEventType::ReachedFinish]);
    EXPECT_LT(p.first[GameEventType::ReachedFinish], p.first[GameEventType::GameWon]);
    EXPECT_EQ(g.Raised(GameEventType::GameWon), 1);
    g.h.RunFor(1.2f);
    EXPECT_EQ(g.Showing(), "0010") << "the success panel after the win";
    EXPECT_FALSE(g.h.Logged("rror"));
}

struct SavedAt {
    int level;       // the build position of Level<level>
    int chapter;     // where the progression keeps it
    int levelInChapter;
};

void PrintTo(const SavedAt& s, std::ostream* os) { *os << "Level" << s.level; }

class EveryShippedLevel : public ::testing::TestWithParam<SavedAt> {};

TEST_P(EveryShippedLevel, IsWonWithTheSteeringScriptAndItsStationsFeedTheLoader) {
    const SavedAt at = GetParam();
    ShippedGame g({}, {{"chapter", at.chapter}, {"level", at.levelInChapter}, {"virtualLevel", at.level - 1}});
    ASSERT_EQ(g.startError, "");
    engine::InputScriptPlayer input(g.h.engine().Service<engine::Input>(), Parsed(SteeringScript()));
    ASSERT_TRUE(g.WaitForLevel());
    ASSERT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), at.level);
    // A wall wants the firepower of bought upgrades, which this fresh save lacks (its
    // loss is the wall scenario's); here it comes down to the first shots, so the run
    // goes on to the chain and the finish this test is about.
    std::vector<Wall*> walls;
    g.h.engine().FindObjectsOfType(walls);
    for (Wall* wall : walls) wall->wallHealth = 0.01f;

    const Played p = PlayToWin(g);
    ASSERT_NE(p.first[GameEventType::GameWon], 0) << "never won";
    EXPECT_NE(p.first[GameEventType::MinigameEnter], 0);
    EXPECT_LT(p.first[GameEventType::MinigameExit], p.first[GameEventType::ReachedFinish]);
    EXPECT_GT(p.loaderAfterMinigame, p.loaderAtStart) << "the band's bullets reached the loader";
    EXPECT_LT(p.first[GameEventType::ReachedFinish], p.first[GameEventType::GameWon]);
    EXPECT_FALSE(g.h.Logged("rror"));
}

// Three chapters of four levels.
std::vector<SavedAt> ShippedLevels() {
    std::vector<SavedAt> all;
    for (int level = 1; level <= 12; ++level) all.push_back(SavedAt{level, (level - 1) / 4, (level - 1) % 4});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Whole frames of level 2's second run (the first warmed what outlives the reload: the
// routines' frames, the haptics): the stretch of gates, traps and enemies up to the fill
// set piece, and the way to the finish after the minigame, its rows under fire. The
// hand-over and the minigame's loading, once a level, lie between.
TEST(ShippedLevelsScenarioTest, SteadyFramesOfALevelInPlayAllocateNothingOnceWarm) {
    ShippedGame g({}, {{"chapter", 0}, {"level", 1}, {"virtualLevel", 1}});
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt({540, 600});
    ASSERT_NE(PlayToWin(g).first[GameEventType::GameWon], 0) << "the warm-up run was not won";
    LevelManager::Instance()->RestartLevel();
    ASSERT_TRUE(g.WaitForLevel(2));
    g.h.Step(10);

    engine::Engine& engine = g.h.engine();
    std::vector<Gate*> gates;
    std::vector<Enemy*> enemies;
    std::vector<FinishObject*> hexagons;
    engine.FindObjectsOfType(gates);
    engine.FindObjectsOfType(enemies);
    engine.FindObjectsOfType(hexagons);
    const BandObject* setPiece = engine.FindObjectOfType<BandObject>();
    ASSERT_TRUE(setPiece && !gates.empty() && !enemies.empty() && !hexagons.empty());
    const float handOverZ = setPiece->transform().position().z - 4;
    const PlayerMovement* movement = engine.FindObjectOfType<PlayerMovement>();

    const int wonBefore = g.Raised(GameEventType::GameWon);
    const int exitsBefore = g.Raised(GameEventType::MinigameExit);
    g.TapAt({540, 600});
    // Past the first gate row: the first shots, and the faster fire a gate may give,
    // take the most shells out of their pool at once.
    ASSERT_TRUE(g.h.RunUntil([&] { return movement->transform().position().z > 30; }, 600));

    // A gate is hit when its value or its barrier changes.
    const auto gateState = [](const Gate* gate) { return std::make_pair(gate->currentValue, gate->currentPlankHealth); };
    std::vector<std::pair<float, int>> gateStates;
    for (const Gate* gate : gates) gateStates.push_back(gateState(gate));
    std::vector<float> enemyHealth;
    for (const Enemy* enemy : enemies) enemyHealth.push_back(enemy->enemyHealth);
    long onTrack = 0;
    int trackFrames = 0;
    while (movement->transform().position().z < handOverZ && trackFrames < 1800) {
        support::AllocationWindow window;
        g.h.Step();
        onTrack += window.count();
        ++trackFrames;
    }
    EXPECT_EQ(onTrack, 0) << "over " << trackFrames << " frames of the track";
    int changed = 0;
    for (std::size_t i = 0; i < gates.size(); ++i) changed += gateState(gates[i]) != gateStates[i];
    EXPECT_GT(changed, 0) << "shots reached the gates";
    int shot = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) shot += enemies[i]->enemyHealth != enemyHealth[i];
    EXPECT_GT(shot, 0) << "an enemy was shot";

    ASSERT_TRUE(g.h.RunUntil([&] { return g.Raised(GameEventType::MinigameExit) > exitsBefore; }, 1800));
    std::vector<float> hexagonHealth;
    for (const FinishObject* hexagon : hexagons) hexagonHealth.push_back(hexagon->objHealth);
    g.h.Step(30);
    long atFinish = 0;
    int finishFrames = 0;
    while (finishFrames < 1800) {
        long frame = 0;
        {
            support::AllocationWindow window;
            g.h.Step();
            frame = window.count();
        }
        if (g.Raised(GameEventType::GameWon) > wonBefore) break;  // the win's own frame opens the panel
        atFinish += frame;
        ++finishFrames;
    }
    EXPECT_EQ(atFinish, 0) << "over " << finishFrames << " frames to the finish";
    int hit = 0;
    for (std::size_t i = 0; i < hexagons.size(); ++i)
        hit += !hexagons[i]->gameObject().activeSelf() || hexagons[i]->objHealth < hexagonHealth[i];
    EXPECT_GT(hit, 0) << "the finish rows were shot";
    EXPECT_FALSE(g.h.Logged("rror"));
}

}  // namespace

