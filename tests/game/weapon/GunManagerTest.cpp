#include "game/weapon/GunManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/weapon/WeaponTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "spline/TriggerGroup.h"

namespace weapontest {
namespace {

class GunManagerTest : public ::testing::Test, protected WeaponScene {};

bool ModelShown(const PathBullet& b, int index) { return b.bulletModels.at(static_cast<std::size_t>(index))->activeSelf(); }

int ModelsShown(const PathBullet& b) {
    int n = 0;
    for (const auto& m : b.bulletModels) n += m->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(GunManagerTest, StartBulletsComeFromTheUpgradeAndSitOnThePathForTheirCount) {
    struct Case {
        int countLevel, bullets;
        bool secondPath;
    };
    for (const Case c : {Case{1, 5, false}, Case{4, 8, false}, Case{18, 22, false}, Case{19, 23, true}}) {
        SCOPED_TRACE("bullet-count level " + std::to_string(c.countLevel));
        WeaponScene s;
        s.Build({.bulletCountLevel = c.countLevel});
        spline::SplinePath* path = c.secondPath ? s.second : s.first;
        ASSERT_EQ(s.gun->pathBullets.size(), static_cast<std::size_t>(c.bullets));
        EXPECT_EQ(s.gun->currentBullets, c.bullets);
        EXPECT_EQ(s.gun->activeSpline.Get(), path);
        EXPECT_EQ(s.body->localPosition(), c.secondPath ? s.secondPoint->localPosition() : Vector3::zero());
        // They move from the first frame on, until the layout after LevelLoaded stops them.
        EXPECT_EQ(s.FollowerAt(0).followSpeed, 2.f);
        s.LayOut();
        for (int i = 0; i < c.bullets; ++i) {
            const PathBullet& b = s.BulletAt(static_cast<std::size_t>(i));
            EXPECT_EQ(b.follower->GetSpline(), path);
            EXPECT_EQ(b.transform().parent(), &path->transform());
            EXPECT_DOUBLE_EQ(b.follower->GetDistance(), WeaponScene::SPACING * i);
            EXPECT_EQ(b.follower->followSpeed, 0.f);
            EXPECT_EQ(b.BulletLevel(), 0);
            EXPECT_FLOAT_EQ(b.Damage(), 0.1f);
            EXPECT_TRUE(ModelShown(b, 0));
            EXPECT_EQ(ModelsShown(b), 1);
        }
    }
}

TEST_F(GunManagerTest, EachPathGetsItsReloadAndFirePointsAtTheSinglePrecisionPositions) {
    struct Case {
        int countLevel;
        bool firstPathSetUp;
    };
    for (const Case c : {Case{1, true}, Case{19, false}}) {
        SCOPED_TRACE("bullet-count level " + std::to_string(c.countLevel));
        WeaponScene s;
        s.BuildScene({.bulletCountLevel = c.countLevel});
        s.first->triggerGroup(0).AddTrigger(0.5, spline::TriggerType::Double, "FromTheScene");
        s.h.Step();
        const auto& firstTriggers = s.first->triggerGroups().front()->triggers;
        if (c.firstPathSetUp) {
            // The scene's own triggers on the group are replaced.
            ASSERT_EQ(firstTriggers.size(), 2u);
            EXPECT_EQ(firstTriggers[0]->name, "ReloadTrigger");
            EXPECT_EQ(firstTriggers[0]->position, 0.38206470012664795);
            EXPECT_EQ(firstTriggers[0]->type, spline::TriggerType::Forward);
            EXPECT_EQ(firstTriggers[1]->name, "FireTrigger");
            EXPECT_EQ(firstTriggers[1]->position, 1.0);
        } else {
            // Started on the second path, both set-ups land there.
            ASSERT_EQ(firstTriggers.size(), 1u);
            EXPECT_EQ(firstTriggers[0]->name, "FromTheScene");
        }
        const auto& secondTriggers = s.second->triggerGroups().front()->triggers;
        ASSERT_EQ(secondTriggers.size(), 2u);
        EXPECT_EQ(secondTriggers[0]->name, "ReloadTrigger");
        EXPECT_EQ(secondTriggers[0]->position, 0.2501494884490967);
        EXPECT_EQ(secondTriggers[1]->name, "FireTrigger");
        EXPECT_EQ(secondTriggers[1]->position, 1.0);
        EXPECT_EQ(secondTriggers[1]->type, spline::TriggerType::Forward);
        // The fields name the path set up last.
        EXPECT_EQ(s.gun->triggerGroup, s.second->triggerGroups().front());
        EXPECT_EQ(s.gun->reloadTrigger, secondTriggers[0]);
        EXPECT_EQ(s.gun->fireTrigger, secondTriggers[1]);
    }
}

TEST_F(GunManagerTest, TheBulletEvolveUpgradeSetsTheStartLevelOneEvolutionAtATime) {
    struct Case {
        float evolveValue;
        int level;
        float damage;
    };
    for (const Case c : {Case{1, 0, 0.1f}, Case{3, 2, 0.3f}, Case{2.5f, 2, 0.3f}, Case{0, 0, 0.1f}}) {
        SCOPED_TRACE("bullet-evolve value " + std::to_string(c.evolveValue));
        WeaponScene s;
        s.Build({.bulletEvolveValue = c.evolveValue});
        s.h.Step();  // the loader bullets' own first frame fixes their damage
        for (std::size_t i = 0; i < s.gun->pathBullets.size(); ++i) {
            EXPECT_EQ(s.BulletAt(i).BulletLevel(), c.level);
            EXPECT_FLOAT_EQ(s.BulletAt(i).Damage(), c.damage);
            EXPECT_TRUE(ModelShown(s.BulletAt(i), c.level));
            EXPECT_EQ(ModelsShown(s.BulletAt(i)), 1);
        }
        // One evolve effect, sound and light vibration per step, the effect at the chamber.
        EXPECT_EQ(s.evolves.size(), static_cast<std::size_t>(c.level));
        EXPECT_EQ(Played(*s.primarySource, s.evolveClip), c.level);
        EXPECT_EQ(s.LightHaptics(), c.level);
    }
}

TEST_F(GunManagerTest, ALoaderBulletsDamageFollowsItsLevelAndEachEvolution) {
    Build();
    LayOut();
    // Levels given before their first frame fix the damage then.
    const int levels[] = {-1, 0, 4, 12, 15};
    const float damages[] = {0.1f, 0.1f, 0.5f, 1.3f, 1.6f};
    for (int level : levels) gun->SpawnBullet(level, false);
    h.Step();
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i]));
        EXPECT_FLOAT_EQ(BulletAt(5 + i).Damage(), damages[i]);
        EXPECT_TRUE(ModelShown(BulletAt(5 + i), std::clamp(levels[i], 0, 12)));
    }

    // From level 12 on the model stays the last one while level and damage grow.
    PathBullet& twelve = BulletAt(8);
    twelve.Evolve();
    EXPECT_EQ(twelve.BulletLevel(), 13);
    EXPECT_FLOAT_EQ(twelve.Damage(), 1.4f);
    EXPECT_TRUE(ModelShown(twelve, 12));
    EXPECT_EQ(ModelsShown(twelve), 1);
    // Up to a damage of 12.
    twelve.damage = 12;
    twelve.Evolve();
    EXPECT_EQ(twelve.BulletLevel(), 13);
    EXPECT_EQ(twelve.Damage(), 12.f);

    // A purchase evolves every bullet once, with its effect at the chamber bullet.
    const std::size_t effectsBefore = evolves.size();
    bus->RaiseEvent(GameEventType::BulletEvolvePurchased);
    EXPECT_EQ(BulletAt(0).BulletLevel(), 1);
    EXPECT_FLOAT_EQ(BulletAt(0).Damage(), 0.2f);
    ASSERT_EQ(evolves.size(), effectsBefore + 1);
    EXPECT_EQ(evolves.back(), BulletAt(0).transform().position());
}

TEST_F(GunManagerTest, AFiringBulletDropsAShellFromThePoolOfItsLevelAndEveryShotCounts) {
    Build({.shellPools = 5});
    LayOut();
    h.Step();
    PathBullet& b = BulletAt(0);
    b.bulletLevel = 4;
    gun->OnFireTriggerCrossed(FollowerAt(0));
    EXPECT_EQ(shots(), 1);
    ASSERT_EQ(InUse("EmptyBullet5").size(), 1u);
    engine::Transform& shell = InUse("EmptyBullet5").front()->transform();
    EXPECT_EQ(shell.parent(), shellPoint);
    EXPECT_EQ(shell.localPosition(), Vector3::zero());
    EXPECT_LT(engine::Quaternion::Angle(shell.rotation(), engine::Quaternion::Euler(300, 270, 90)), 0.01f);
    EXPECT_EQ(ModelsShown(b), 0) << "a bullet that fired shows spent";
    EXPECT_EQ(gun->fireCount, 1);

    // No pool for level 5 ("EmptyBullet6"): the shot still leaves and counts.
    b.bulletLevel = 5;
    gun->OnFireTriggerCrossed(FollowerAt(0));
    EXPECT_EQ(shots(), 2);
    EXPECT_EQ(gun->fireCount, 2);
    EXPECT_EQ(InUse("EmptyBullet5").size(), 1u);

    // A full cycle of shots (the start count) starts the count again.
    for (int i = 0; i < 3; ++i) gun->OnFireTriggerCrossed(FollowerAt(0));
    EXPECT_EQ(gun->fireCount, 0);
    // A full cycle of reloads enables the fire point again.
    gun->fireTrigger->enabled = false;
    for (int i = 0; i < 4; ++i) gun->OnReloadTriggerCrossed(FollowerAt(0));
    EXPECT_FALSE(gun->fireTrigger->enabled);
    EXPECT_EQ(gun->reloadCount, 4);
    gun->OnReloadTriggerCrossed(FollowerAt(0));
    EXPECT_TRUE(gun->fireTrigger->enabled);
    // Shots and reloads are heard on the second source, which the sound switch never mutes.
    EXPECT_EQ(Played(*secondSource, shootClip), 5);
    EXPECT_EQ(Played(*secondSource, reloadClip), 5);
    EXPECT_TRUE(primarySource->plays().empty());
    EXPECT_EQ(gun->reloadCount, 0);
    EXPECT_TRUE(ModelShown(b, 5)) << "a reload shows the bullet loaded";

    // The shell flies off and is back in its pool 1.5 s later.
    h.RunFor(1.45f);
    EXPECT_EQ(InUse("EmptyBullet5").size(), 1u);
    h.RunFor(0.1f);
    EXPECT_TRUE(InUse("EmptyBullet5").empty());
}

TEST_F(GunManagerTest, AShellIsThrownFromRestEveryTimeItIsTaken) {
    Build({.shellPools = 1});
    LayOut();
    engine::SceneObject* first = nullptr;
    for (int throwNumber = 1; throwNumber <= 2; ++throwNumber) {
        SCOPED_TRACE("throw " + std::to_string(throwNumber));
        gun->OnFireTriggerCrossed(FollowerAt(0));
        ASSERT_EQ(InUse("EmptyBullet1").size(), 1u);
        engine::SceneObject* shell = InUse("EmptyBullet1").front();
        if (!first) first = shell;
        EXPECT_EQ(shell, first) << "the pool hands out the same shell again";
        const auto* body = shell->GetComponent<engine::Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        // EmptyShellForce 20: 40 to the left, 40 up, 40 forward, whatever flew before.
        EXPECT_EQ(body->velocity, Vector3(-40, 40, 40));
        h.RunFor(1.55f);
        EXPECT_FALSE(shell->activeSelf());
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(shell->transform().localScale(), Vector3::one() * 1.5f);
    }
}

TEST_F(GunManagerTest, TheLoaderFiresAtTheTotalRate) {
    // Five bullets 0.125 apart from the start of a 4-unit loop: each fires once a lap,
    // so over 10 s (counted from 0.25 s in, away from any crossing) a rate v gives
    // 5 x the laps a bullet completes at v units per second.
    struct Case {
        float fireRateValue;
        float rate;
        int shots;
    };
    for (const Case c : {Case{0, 2, 25}, Case{1, 3, 35}, Case{10, 5, 60}}) {
        SCOPED_TRACE("fire-rate upgrade " + std::to_string(c.fireRateValue));
        WeaponScene s;
        s.Build({.fireRateValue = c.fireRateValue});
        s.LayOut();
        EXPECT_EQ(s.stats->GetTotalRate(), c.rate);
        s.bus->RaiseEvent(GameEventType::GameStart);
        EXPECT_EQ(s.FollowerAt(4).followSpeed, c.rate);
        s.h.RunFor(0.25f);
        const int before = s.shots();
        s.h.RunFor(10);
        EXPECT_EQ(s.shots() - before, c.shots);
    }
}

TEST_F(GunManagerTest, ARateBonusPutsTheLoaderOnTheNewRateAtOnce) {
    Build();
    LayOut();
    bus->RaiseEvent(GameEventType::GameStart);
    stats->IncreaseRate(25);  // base 2 + 0.5
    for (std::size_t i = 0; i < gun->pathBullets.size(); ++i) EXPECT_EQ(FollowerAt(i).followSpeed, 2.5f);
}

TEST_F(GunManagerTest, AfterGameEndNoBulletFiresOrReloads) {
    Build();
    LayOut();
    bus->RaiseEvent(GameEventType::GameStart);
    h.RunFor(3);
    ASSERT_GT(shots(), 0);
    bus->RaiseEvent(GameEventType::GameEnd);
    const int shotsAtEnd = shots(), reloadsAtEnd = reloads();
    stats->IncreaseRate(10);  // a speed reset no longer moves them
    h.RunFor(10);
    EXPECT_EQ(shots(), shotsAtEnd);
    EXPECT_EQ(reloads(), reloadsAtEnd);
}

TEST_F(GunManagerTest, ABoughtBulletJoinsTheEndOfTheLoaderAtRestWithThePurchaseEffect) {
    Build({.bulletEvolveValue = 3.7f});
    LayOut();
    bus->RaiseEvent(GameEventType::BulletCountPurchased);
    ASSERT_EQ(gun->pathBullets.size(), 6u);
    EXPECT_EQ(gun->currentBullets, 5) << "bought bullets are not counted in a cycle";
    EXPECT_EQ(BulletAt(5).BulletLevel(), 2);
    EXPECT_TRUE(purchases.empty());
    h.RunFor(0.02f);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(FollowerAt(i).GetDistance(), WeaponScene::SPACING * static_cast<double>(i));
        EXPECT_EQ(FollowerAt(i).followSpeed, 0.f);
        EXPECT_EQ(ModelsShown(BulletAt(i)), 1);
    }
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases.front(), BulletAt(5).transform().position());
    // It moves with the others from the next speed reset on.
    bus->RaiseEvent(GameEventType::GameStart);
    EXPECT_EQ(FollowerAt(5).followSpeed, 2.f);
}

TEST_F(GunManagerTest, TheTwentyThirdBulletMovesTheWholeLoaderToTheSecondPath) {
    Build({.bulletCountLevel = 18});
    LayOut();
    ASSERT_EQ(gun->pathBullets.size(), 22u);
    EXPECT_EQ(gun->activeSpline.Get(), first);
    gun->SpawnBullet(0, false);
    EXPECT_EQ(gun->activeSpline.Get(), second);
    EXPECT_EQ(body->localPosition(), secondPoint->localPosition());
    for (std::size_t i = 0; i < 23; ++i) {
        EXPECT_EQ(FollowerAt(i).GetSpline(), second);
        EXPECT_EQ(BulletAt(i).transform().parent(), &second->transform());
    }
    h.RunFor(0.02f);
    EXPECT_DOUBLE_EQ(FollowerAt(22).GetDistance(), WeaponScene::SPACING * 22.0);
}

}  // namespace
}  // namespace weapontest
