/*
 * Checks how gathered bullets are listed, sent into the loader and followed by the next minigame.
 * A test builds the weapon scene with a loader and a row of areas, raises MinigameEnter on the bus
 * and runs frames until the MinigameExit subscriber has counted the end. The gathered bullets are
 * fakes that add to the loader in the same call that sends them, so the loader's size tells how
 * many arrived. Spots and banners are tested by direct calls, and the last test fires a real shot
 * at a stand.
 */
#include "game/minigame/MinigameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/minigame/MiniGameArea.h"
#include "game/weapon/WeaponTestSupport.h"
#include "rx/FrameScheduler.h"

namespace {

using engine::Vector3;

// A gathered bullet that joins the loader as soon as it is sent.
class FakeGathered final : public GatheredBullet {
public:
    int sent = 0;
    // Ignores the target and skips the journey. It needs a live GunManager, which BuildMinigames()
    // provides by building the scene first.
    void MoveToChamber(engine::Transform&) override {
        ++sent;
        GunManager::Instance()->SpawnBullet(0, false);
    }
};

class MinigameTest : public ::testing::Test, protected weapontest::WeaponScene {
protected:
    // The spots are listed in index order, which is the order SetBulletToSpot() hands them out.
    MiniGameArea& Area(const std::string& name, int spots, float z) {
        engine::SceneObject& stand = scene.CreateObject(name);
        stand.transform().SetPosition({0, 0, z});
        stand.AddComponent<engine::BoxCollider>().isTrigger = true;
        MiniGameArea& area = stand.AddComponent<MiniGameArea>();
        for (int i = 0; i < spots; ++i) {
            engine::SceneObject& spot = scene.CreateObject("Spot" + std::to_string(i), &stand.transform());
            area.bulletSpots.emplace_back(&spot.transform());
        }
        area.minigameBanner = &scene.CreateObject("Banner", &stand.transform()).transform();
        area.minigameBanner->SetLocalPosition({0, 5, 0});
        return area;
    }

    void BuildMinigames(int areas) {
        Build();
        LayOut();
        engine::SceneObject& object = scene.CreateObject("Minigames");
        // Kept inactive while the areas are listed, so that the manager has the full list when it
        // is enabled. The areas stand at z = 10, 20 and so on.
        object.SetActive(false);
        manager = &object.AddComponent<MinigameManager>();
        for (int i = 0; i < areas; ++i) manager->minigames.emplace_back(&Area("Area" + std::to_string(i), 2, 10.f * (i + 1)));
        object.SetActive(true);
        bus->SubscribeEvent(GameEventType::MinigameExit, [this] { ++exits; });
    }

    FakeGathered& Gathered() { return scene.CreateObject("Gathered").AddComponent<FakeGathered>(); }

    MinigameManager* manager = nullptr;
    int exits = 0;
};

TEST_F(MinigameTest, GatheredBulletsAreListedOnceInLandingOrderAndLoadedFromThatList) {
    BuildMinigames(2);
    FakeGathered &a = Gathered(), &b = Gathered();
    manager->AddBullet(a);
    manager->AddBullet(b);
    // Adding `a` again must neither lengthen the list nor move `a` behind `b`.
    manager->AddBullet(a);
    ASSERT_EQ(manager->currentBullets.size(), 2u);
    EXPECT_EQ(manager->currentBullets[0].Get(), &a);
    EXPECT_EQ(manager->currentBullets[1].Get(), &b);

    bus->RaiseEvent(GameEventType::MinigameEnter);
    ASSERT_TRUE(h.RunUntil([&] { return exits == 1; }, 120));
    EXPECT_EQ(a.sent, 1);
    EXPECT_EQ(b.sent, 1);
    // The loader starts with five bullets, as the next test shows, and the two sent ones make
    // seven.
    EXPECT_EQ(gun->pathBullets.size(), 7u);
    // The next area is current, with an empty list.
    EXPECT_TRUE(manager->currentBullets.empty());
    EXPECT_EQ(manager->GetCurrentMinigame(), manager->minigames[1].Get());
}

TEST_F(MinigameTest, AnAreaReachedEmptyStillEndsAndTheLastAreaStaysCurrent) {
    BuildMinigames(2);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("minigame " + std::to_string(round));
        bus->RaiseEvent(GameEventType::MinigameEnter);
        ASSERT_TRUE(h.RunUntil([&] { return exits == round; }, 120));
        // The first round moves the index from 0 to 1. The later rounds find no further area and
        // must leave it there, still ending with an exit.
        EXPECT_EQ(manager->currentMinigameIndex, 1);
        EXPECT_EQ(manager->GetCurrentMinigame(), manager->minigames[1].Get());
    }
    EXPECT_EQ(gun->pathBullets.size(), 5u);
}

TEST_F(MinigameTest, SpotsFillInOrderAndASurplusBulletGetsNone) {
    BuildMinigames(1);
    MiniGameArea& area = *manager->GetCurrentMinigame();
    EXPECT_EQ(area.SetBulletToSpot(), area.bulletSpots[0].Get());
    EXPECT_EQ(area.SetBulletToSpot(), area.bulletSpots[1].Get());
    EXPECT_EQ(area.SetBulletToSpot(), nullptr);
    EXPECT_EQ(area.SetBulletToSpot(), nullptr);
    // The index stays on the last spot given out, 1 of 0 and 1, however often a surplus bullet
    // asks.
    EXPECT_EQ(area.bulletIndex, 1);
    // A level without areas has no current one.
    manager->minigames.clear();
    EXPECT_EQ(manager->GetCurrentMinigame(), nullptr);
    // With no current area, both calls must do nothing and leave the index at 0.
    manager->CloseBanner();
    manager->NextMinigame();
    EXPECT_EQ(manager->currentMinigameIndex, 0);
}

TEST_F(MinigameTest, TheBannerDropsSevenUnitsWhenTheCharacterArrives) {
    BuildMinigames(2);
    engine::Transform& banner = *manager->GetCurrentMinigame()->minigameBanner.Get();
    const Vector3 start = banner.position();
    manager->CloseBanner();
    h.RunFor(0.3f);
    // The stand is at height 0 and the banner 5 above it, so it drops from 5 to -2. The second
    // area's banner must not move.
    EXPECT_NEAR(banner.position().y, start.y - 7, 1e-4f);
    EXPECT_EQ(manager->minigames[1]->minigameBanner->localPosition(), Vector3(0, 5, 0));
}

TEST_F(MinigameTest, ShotBulletsThatReachAStandDisappearAndOtherCollidersPass) {
    BuildMinigames(1);
    // Without spread the shot flies straight from z = 8 to the stand at z = 10.
    config->BulletSpread = 0;
    shooter->firePoints.front()->SetPosition({0, 0, 8});
    engine::SceneObject& walker = scene.CreateObject("Walker");
    // The walker sits at the stand's own position, so it touches the same trigger as the shot but
    // carries no bullet.
    walker.transform().SetPosition({0, 0, 10});
    walker.AddComponent<engine::SphereCollider>();
    shooter->Shoot(0, 1);
    engine::SceneObject* shot = InUse("Bullet").at(0);
    h.RunFor(0.2f);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_TRUE(walker.activeSelf());
}

}  // namespace
