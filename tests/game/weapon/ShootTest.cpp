// Shooting: the modes' headings, the muzzle in use, and a fired bullet's flight to the
// player's range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/WeaponTestSupport.h"

namespace weapontest {
namespace {

class ShootTest : public ::testing::Test, protected WeaponScene {
protected:
    ShootTest() { Build({.loader = false}); }

    // The fired bullets in creation order (a pool hands out its earliest free member).
    std::vector<Bullet*> Fired() const {
        std::vector<Bullet*> out;
        for (engine::SceneObject* o : InUse("Bullet")) out.push_back(o->GetComponent<Bullet>());
        return out;
    }
};

// Heading on the ground, in degrees from +z towards +x.
float Heading(const Bullet& b, Vector3 from) {
    const Vector3 d = b.transform().position() - from;
    return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

TEST_F(ShootTest, SideBulletsFlyAtTwiceTheirYawAndAllCarryTheShotsLevelAndDamage) {
    config->BulletRotation = 1;
    struct Case {
        ShootType type;
        std::vector<float> headings;
    };
    for (const Case& c : {Case{ShootType::Single, {0}}, Case{ShootType::Double, {-2, 2}},
                          Case{ShootType::Triple, {-2, 2, 0}}}) {
        SCOPED_TRACE(std::string(engine::EnumNames<ShootType>::names[static_cast<int>(c.type)]));
        config->BulletSpread = 0;
        shooter->shootType = c.type;
        const int shotsBefore = shots();
        const Vector3 muzzle = shooter->FirePoint().position();
        shooter->Shoot(3, 0.7f);
        EXPECT_EQ(shots() - shotsBefore, 1) << "one Shoot state per shot, whatever the mode";
        EXPECT_EQ(animator->currentState(), "Shoot");
        ASSERT_EQ(InUse("MuzzleFX").size(), 1u);
        EXPECT_EQ(InUse("MuzzleFX").front()->transform().position(), muzzle);
        h.Step(10);
        const std::vector<Bullet*> fired = Fired();
        ASSERT_EQ(fired.size(), c.headings.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_NEAR(Heading(*fired[i], muzzle), c.headings[i], 1e-3f) << "bullet " << i;
            EXPECT_EQ(fired[i]->Damage(), 0.7f);
            EXPECT_TRUE(fired[i]->models.at(3)->activeSelf());
            fired[i]->gameObject().SetActive(false);
        }
        for (engine::SceneObject* fx : InUse("MuzzleFX")) fx->SetActive(false);
    }
}

TEST_F(ShootTest, ASingleShotsSpreadIsOneSmallAngleForPitchAndYaw) {
    const float spread = config->BulletSpread;
    ASSERT_GT(spread, 0.f);
    bool sawBothSides[2] = {false, false};
    for (int shot = 0; shot < 200; ++shot) {
        shooter->Shoot(0, 1);
        Bullet* b = Fired().at(0);
        const Vector3 e = b->transform().eulerAngles();
        const float pitch = engine::Mathf::DeltaAngle(0, e.x), yaw = engine::Mathf::DeltaAngle(0, e.y);
        EXPECT_LE(std::fabs(pitch), spread + 1e-4f);
        EXPECT_NEAR(pitch, yaw, 1e-4f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0, e.z), 0, 1e-4f);
        sawBothSides[pitch > 0 ? 1 : 0] = true;
        b->gameObject().SetActive(false);
    }
    EXPECT_TRUE(sawBothSides[0] && sawBothSides[1]);
}

TEST(BulletFlightTest, AStraightBulletMakesOneStepPastTheRangeThenGoesBackToItsPool) {
    // Range 20. At 10 units per second and 60 frames per second a step is 1/6: the z
    // recorded in the 121st step is 20 up to float rounding (a sum of 120 steps may fall
    // just short of it, which costs one more step), and the step after it puts the bullet
    // away. With steps that add up exactly (8 units per second, 64 frames per second) the
    // z recorded in step 161 is exactly 20 and the bullet goes 161 frames after the shot.
    struct Case {
        float dt, speed;
        int stillFlying, gone;
    };
    for (const Case c : {Case{1.f / 60.f, 10, 120, 122}, Case{1.f / 64.f, 8, 160, 161}}) {
        SCOPED_TRACE("a step of " + std::to_string(c.speed * c.dt));
        WeaponScene s(c.dt);
        s.Build({.loader = false});
        s.config->BulletSpeed = c.speed;
        s.config->BulletSpread = 0;
        ASSERT_EQ(s.stats->GetTotalRange(), 20.f);
        s.shooter->firePoints.front()->SetPosition({0, 1, 0});
        s.shooter->Shoot(0, 1);
        engine::SceneObject* b = s.InUse("Bullet").at(0);
        s.h.Step(c.stillFlying);
        ASSERT_TRUE(b->activeSelf());
        s.h.Step(c.gone - c.stillFlying);
        EXPECT_FALSE(b->activeSelf());
        EXPECT_GE(b->transform().position().z, 20.f + c.speed * c.dt - 1e-3f) << "one step past the range";
    }
}

TEST_F(ShootTest, ABulletShowsTheModelOfItsLevelClampedToTheLastOne) {
    struct Case {
        int level, model;
    };
    for (const Case c : {Case{0, 0}, Case{7, 7}, Case{15, 12}, Case{-3, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        shooter->Shoot(c.level, 1);
        Bullet* b = Fired().at(0);
        for (std::size_t m = 0; m < b->models.size(); ++m)
            EXPECT_EQ(b->models[m]->activeSelf(), static_cast<int>(m) == c.model) << "model " << m;
        b->gameObject().SetActive(false);
    }
}

TEST_F(ShootTest, EachWeaponEvolutionMovesToTheNextMuzzleAndTheLastOneStays) {
    config->BulletSpeed = 0;  // the bullets stay where they were fired
    const int evolutions[] = {0, 1, 2, 5};
    int raised = 0;
    for (int evolution : evolutions) {
        SCOPED_TRACE(std::to_string(evolution) + " evolutions");
        for (; raised < evolution; ++raised) bus->RaiseEvent(GameEventType::WeaponEvolve);
        EXPECT_EQ(shooter->firePointIndex, evolution);
        const int muzzle = std::min(evolution, WeaponScene::MUZZLES - 1);
        shooter->Shoot(0, 1);
        Bullet* b = Fired().at(0);
        EXPECT_EQ(b->transform().position(), shooter->firePoints[static_cast<std::size_t>(muzzle)]->position());
        b->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace weapontest
