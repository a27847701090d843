// The shipped first level played through its minigame: the frames in which gathered
// bullets land in the loader allocate nothing, the run before them being the warm-up. The
// loader's new bullets come ready-made from the pool sized at the level's start.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/EventManager.h"
#include "game/weapon/GunManager.h"
#include "harness/GameHarness.h"
#include "support/AllocationCounter.h"

namespace minigame_batch_scenario_test {
namespace {

struct Observed {
    bool levelLoaded = false;
    bool minigameEntered = false;
    bool minigameExited = false;
};

TEST(MinigameBatchScenarioTest, FramesInWhichGatheredBulletsLandAllocateNothing) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    Observed seen;
    EventManager::SetRaiseObserver(
        [](GameEventType type, void* data) {
            auto& s = *static_cast<Observed*>(data);
            if (type == GameEventType::LevelLoaded) s.levelLoaded = true;
            if (type == GameEventType::MinigameEnter) s.minigameEntered = true;
            if (type == GameEventType::MinigameExit) s.minigameExited = true;
        },
        &seen);
    ASSERT_TRUE(h.RunUntil([&] { return seen.levelLoaded; }, 240)) << "the first level never loaded";

    // A finger held down and swept, so the run starts and the character shoots its way
    // to the stand.
    int frame = 0;
    auto finger = [&] {
        const float swing = std::sin(static_cast<float>(frame) * 0.05f);
        const engine::Vector2 position{540.f + 300.f * swing, 500.f};
        if (frame == 0) h.PressFinger(position);
        else h.MoveFinger(position);
        ++frame;
    };
    while (!seen.minigameEntered && frame < 6000) {
        finger();
        h.Step();
    }
    ASSERT_TRUE(seen.minigameEntered) << "the run never reached a minigame";

    GunManager* gun = GunManager::Instance();
    ASSERT_NE(gun, nullptr);
    std::vector<long> landings;  // allocations of each frame in which the loader grew
    while (!seen.minigameExited && frame < 12000) {
        const std::size_t before = gun->pathBullets.size();
        long allocations = 0;
        {
            support::AllocationWindow window;
            finger();
            h.Step();
            allocations = window.count();
        }
        if (gun->pathBullets.size() > before) landings.push_back(allocations);
    }
    EventManager::SetRaiseObserver(nullptr, nullptr);
    ASSERT_TRUE(seen.minigameExited);
    ASSERT_FALSE(landings.empty()) << "the minigame loaded its gathered bullets";
    for (std::size_t i = 0; i < landings.size(); ++i) EXPECT_EQ(landings[i], 0) << "landing " << i;
    EXPECT_FALSE(h.Logged("rror"));
}

}  // namespace
}  // namespace minigame_batch_scenario_test
