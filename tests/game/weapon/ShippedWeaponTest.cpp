// The weapon of the shipped Game scene: the character's loader starts with its five
// bullets on the first path, fires at the total rate once a touch starts the run, and its shots,
// muzzle flashes and shells come from the scene's pools and go back to them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Animator.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerStats.h"
#include "game/services/PoolManager.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/PathBullet.h"
#include "game/weapon/PlayerShootHandler.h"
#include "harness/GameHarness.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

namespace {

using GameAssets::Scripts::PoolManager;

int InUse(std::string_view pool) {
    const PoolManager* pools = PoolManager::Instance();
    int n = 0;
    for (std::size_t i = 0; i < pools->pools.size(); ++i)
        if (pools->pools[i].Name == pool)
            for (const auto& ref : pools->pooledItems()[i]) n += ref.Get() && ref->activeInHierarchy() ? 1 : 0;
    return n;
}

TEST(ShippedWeaponTest, TheLoaderFiresAtTheTotalRateFromTheScenesPools) {
    harness::GameHarness h;
    bool loaded = false;
    EventManager::SetRaiseObserver(
        [](GameEventType type, void* flag) {
            if (type == GameEventType::LevelLoaded) *static_cast<bool*>(flag) = true;
        },
        &loaded);
    ASSERT_EQ(h.StartShippedGame(), "");
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 120));
    EventManager::SetRaiseObserver(nullptr, nullptr);
    h.RunFor(0.1f);

    GunManager* gun = GunManager::Instance();
    PlayerShootHandler* shooter = PlayerShootHandler::Instance();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->firePoints.size(), 8u) << "one muzzle per weapon generation";
    ASSERT_EQ(gun->pathBullets.size(), 5u);
    spline::SplinePath* path = gun->activeSpline.Get();
    ASSERT_NE(path, nullptr);
    for (std::size_t i = 0; i < 5; ++i) {
        const spline::SplineFollower& f = *gun->pathBullets[i]->follower.Get();
        EXPECT_EQ(f.GetSpline(), path);
        EXPECT_NEAR(f.GetDistance(), gun->distanceBetweenBullets * static_cast<double>(i), 1e-4);
        EXPECT_EQ(f.followSpeed, 0.f) << "at rest until the run starts";
    }

    // A finger down off the interface starts the run; the loader moves in that frame.
    const engine::Animator& animator = *shooter->animator.Get();
    const int before = animator.playCount();
    h.PressFinger({540, 600});
    h.Step();
    const float rate = PlayerStats::Instance()->GetTotalRate();
    ASSERT_EQ(gun->pathBullets[0]->follower->followSpeed, rate) << "the run has started";
    h.Step(599);
    h.ReleaseFinger();
    // Bullet i, d x i from the start of a loop of length L, fires each time it passes
    // the end of the loop.
    int expected = 0;
    for (int i = 0; i < 5; ++i)
        expected += static_cast<int>(std::floor((gun->distanceBetweenBullets * i + rate * 10) / path->length()));
    EXPECT_EQ(animator.playCount() - before, expected);
    EXPECT_GT(expected, 10);

    // Nothing stays out: bullets fly for range / speed, shells for 1.5 s.
    EXPECT_GT(InUse("EmptyBullet1"), 0);
    GameManager::Instance()->WinGame();
    h.RunFor(2);
    EXPECT_EQ(InUse("Bullet"), 0);
    EXPECT_EQ(InUse("EmptyBullet1"), 0);
    EXPECT_EQ(InUse("MuzzleFX"), 0);
    EXPECT_FALSE(h.Logged("rror")) << h.log().front().text;
}

}  // namespace
