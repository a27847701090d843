// The loader taking a minigame's gathered bullets: it stops, lays itself out, moves the
// bullets into its chamber one every 0.2 s, then raises MinigameExit and runs again.
#include <gtest/gtest.h>

#include <vector>

#include "game/weapon/BulletGathering.h"
#include "game/weapon/GatheredBullet.h"
#include "game/weapon/WeaponTestSupport.h"
#include "rx/FrameScheduler.h"

namespace weapontest {
namespace {

// Lands on the chamber 0.3 s after it is sent, then joins the loader at its level.
class FakeGathered final : public GatheredBullet {
public:
    int level = 0;
    engine::Transform* sentTo = nullptr;
    void MoveToChamber(engine::Transform& chamber) override {
        sentTo = &chamber;
        const int joining = level;
        rx::Timer(0.3f).Subscribe([joining] { GunManager::Instance()->SpawnBullet(joining, false); }).AddTo(*this);
    }
};

class FakeMinigame final : public engine::Component, public BulletGathering {
public:
    std::vector<engine::Ref<GatheredBullet>> bullets;
    std::vector<engine::Ref<GatheredBullet>>& GatheredBullets() override { return bullets; }
    int MostGathered() const override { return static_cast<int>(bullets.size()); }
};

class MinigameLoadingTest : public ::testing::Test, protected WeaponScene {
protected:
    // Fine frames, so the waits can be read to the millisecond.
    MinigameLoadingTest() : WeaponScene(0.001f) {}

    double now() { return h.engine().time().time; }

    void Enter(int gathered) {
        Build();
        LayOut();
        minigame = &scene.CreateObject("Minigame").AddComponent<FakeMinigame>();
        for (int i = 0; i < gathered; ++i) {
            auto& b = scene.CreateObject("Gathered").AddComponent<FakeGathered>();
            b.level = i + 1;
            minigame->bullets.emplace_back(&b);
            fakes.push_back(&b);
        }
        bus->RaiseEvent(GameEventType::GameStart);
        h.RunFor(0.5f);
        bus->SubscribeEvent(GameEventType::MinigameExit, [this] { exitAt = now(); });
        enteredAt = now();
        bus->RaiseEvent(GameEventType::MinigameEnter);
    }

    FakeMinigame* minigame = nullptr;
    std::vector<FakeGathered*> fakes;
    double enteredAt = 0, exitAt = -1;
};

TEST_F(MinigameLoadingTest, ThreeGatheredBulletsArriveOneEveryFifthOfASecondThenTheMinigameEnds) {
    Enter(3);
    // The loader stops at once and lays itself out within 25 ms.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(FollowerAt(i).followSpeed, 0.f);
    EXPECT_EQ(gun->currentBullets, 8);
    EXPECT_EQ(gun->fireCount, 0);
    EXPECT_EQ(gun->reloadCount, 0);
    h.RunFor(0.026f);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(FollowerAt(i).GetDistance(), WeaponScene::SPACING * i);

    // Sent at 0.3, 0.5 and 0.7 s, each landing 0.3 s after it was sent.
    std::vector<double> arrivals;
    std::size_t onLoader = gun->pathBullets.size();
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (gun->pathBullets.size() != onLoader) {
                onLoader = gun->pathBullets.size();
                arrivals.push_back(now() - enteredAt);
            }
            return exitAt >= 0;
        },
        2000));
    ASSERT_EQ(arrivals.size(), 3u);
    const double expected[] = {0.6, 0.8, 1.0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(arrivals[i], expected[i], 0.005) << "bullet " << i;
    for (FakeGathered* b : fakes) EXPECT_EQ(b->sentTo, &BulletAt(0).transform()) << "always onto the chamber";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(BulletAt(5 + i).BulletLevel(), static_cast<int>(i) + 1);

    // 0.3 + 3 x 0.2 + 0.41 s after the entrance, moving again at the total rate.
    EXPECT_NEAR(exitAt - enteredAt, 0.3 + 3 * 0.2 + 0.41, 0.008);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(FollowerAt(i).followSpeed, 2.f);
}

TEST_F(MinigameLoadingTest, AMinigameWithNothingGatheredStillEnds) {
    Enter(0);
    ASSERT_TRUE(h.RunUntil([&] { return exitAt >= 0; }, 2000));
    EXPECT_NEAR(exitAt - enteredAt, 0.3 + 0.41, 0.008);
    EXPECT_EQ(gun->currentBullets, 5);
    EXPECT_EQ(gun->pathBullets.size(), 5u);
}

// The loader keeps the minigame it found; one replaced since (its level reloaded, say)
// hands over its own bullets, and the gone one is never read.
TEST_F(MinigameLoadingTest, AMinigameReplacedSinceTheLastOneHandsOverItsOwnBullets) {
    Enter(1);
    ASSERT_TRUE(h.RunUntil([&] { return exitAt >= 0; }, 2000));
    // Made before the old one goes, so it cannot take the old one's memory.
    auto& next = scene.CreateObject("Minigame").AddComponent<FakeMinigame>();
    auto& b = scene.CreateObject("Gathered").AddComponent<FakeGathered>();
    b.level = 2;
    next.bullets.emplace_back(&b);
    engine::Destroy(minigame->gameObject());
    h.Step();
    exitAt = -1;
    const std::size_t before = gun->pathBullets.size();
    bus->RaiseEvent(GameEventType::MinigameEnter);
    ASSERT_TRUE(h.RunUntil([&] { return exitAt >= 0; }, 2000));
    EXPECT_EQ(b.sentTo, &BulletAt(0).transform());
    ASSERT_EQ(gun->pathBullets.size(), before + 1);
    EXPECT_EQ(BulletAt(before).BulletLevel(), 2);
}

}  // namespace
}  // namespace weapontest
