// Track objects in play, once their pools are warm, allocate nothing per frame: enemies
// taking hits and standing, traps, bands, movers, debris and punches.
#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "game/track/Enemy.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/ObstacleHitHandler.h"
#include "game/track/PunchEffect.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector3;

class TrackSteadyFramesTest : public ::testing::Test, protected tracktest::TrackScene {};

TEST_F(TrackSteadyFramesTest, ShotsHitsFlashesAndDebrisAllocateNothingOnceWarm) {
    hits.reserve(4096);
    traps.reserve(4096);
    deaths.reserve(4096);

    engine::SceneObject* enemyObject = h.engine().Instantiate(*Template("Enemy"));
    enemyObject->transform().SetPosition({2, 0, 20});
    Enemy& enemy = *enemyObject->GetComponent<Enemy>();
    enemy.enemyHealth = 100;
    h.engine().Instantiate(*Template("SpeedBand"))->transform().SetPosition({0, 0, 30});
    h.engine().Instantiate(*Template("Mover"))->transform().SetPosition({1, 0, 80});
    engine::SceneObject& target = Volume("Target", {-3, 1, 20}, {2, 2, 1});
    PunchEffect& punch = target.AddComponent<PunchEffect>();
    punch.root = &target.transform();
    ObstacleHitHandler& flash = scene.CreateObject("Flash").AddComponent<ObstacleHitHandler>();
    flash.image = &scene.CreateObject("Image").AddComponent<engine::Image>();
    h.Step();

    int round = 0;
    const auto play = [&] {
        ++round;
        Fire({2, 1, 17}, 0.01f);  // the enemy stands, hit after hit
        if (round % 10 == 0) Fire({-3, 1, 17});
        flash.OnObstacleHit();
        if (round % 40 == 0) pools->GetFromPool("PlankFX", {0, 1, 40});
    };
    // Five seconds of play warm every pool member, tween slot and trail first.
    EXPECT_EQ(h.AllocationsOf(play, 120, 300), 0);
    EXPECT_GT(hits.size(), 120u);
    EXPECT_FALSE(enemy.dead());
}

}  // namespace
