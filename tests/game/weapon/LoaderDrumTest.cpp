// The loader's drum: it turns as far round as the chamber bullet rides, holds still for
// the frame the chamber bullet changes, and grows with the wider second path.
#include "game/weapon/LoaderDrum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "game/weapon/WeaponTestSupport.h"

namespace loader_drum_test {
namespace {

constexpr double kTwoPi = 6.283185307179586;

class DrumScene : public weapontest::WeaponScene {
public:
    void Make(const weapontest::LoaderOptions& options) {
        Build(options);
        drumTransform = &scene.CreateObject("Drum", body).transform();
        drum = &gun->gameObject().AddComponent<LoaderDrum>();
        drum->gunManager = gun;
        drum->drum = drumTransform;
        drum->builtForRadius = 1.f;
    }
    engine::Transform* drumTransform = nullptr;
    LoaderDrum* drum = nullptr;
};

TEST(LoaderDrumTest, TheDrumTurnsAsFarAsTheChamberBulletRidesAndHoldsWhenTheChamberChanges) {
    DrumScene s;
    s.Make({.fireRateValue = 2});
    s.LayOut();
    s.h.Step();
    const double rest = s.drum->angle();
    s.h.Step(10);
    EXPECT_EQ(s.drum->angle(), rest) << "the bullets rest, and so does the drum";

    s.bus->RaiseEvent(GameEventType::GameStart);
    const spline::SplineFollower& chamber = s.FollowerAt(0);
    const double length = s.first->length();
    const double from = chamber.GetDistance();
    s.h.RunFor(0.5f);
    const double rode = std::fmod(chamber.GetDistance() - from + length, length);
    ASSERT_GT(rode, 0.5);
    EXPECT_NEAR(s.drum->angle() - rest, 360.0 * rode / length, 0.5);
    const float shown = static_cast<float>(std::fmod(s.drum->angle(), 360.0));
    EXPECT_LT(engine::Quaternion::Angle(s.drumTransform->localRotation(), engine::Quaternion::Euler(shown, 0, 0)), 0.1f);

    // Another bullet in the chamber: no jump to its place on the loop.
    s.gun->ReverseList();
    const double before = s.drum->angle();
    s.h.Step();
    EXPECT_EQ(s.drum->angle(), before);
    s.h.Step();
    EXPECT_GT(s.drum->angle(), before);
    EXPECT_LT(s.drum->angle() - before, 360.0 * chamber.followSpeed * s.h.dt() / length + 0.1);
}

TEST(LoaderDrumTest, TheDrumGrowsToTheLoopItsBulletsRide) {
    for (int bulletCountLevel : {1, 19}) {  // 5 start bullets on the first path, 23 on the second
        SCOPED_TRACE(bulletCountLevel);
        DrumScene s;
        s.Make({.bulletCountLevel = bulletCountLevel});
        s.h.Step();
        const spline::SplinePath* path = bulletCountLevel == 1 ? s.first : s.second;
        ASSERT_EQ(s.FollowerAt(0).GetSpline(), path);
        EXPECT_NEAR(s.drumTransform->localScale().x, path->length() / kTwoPi, 1e-4);
    }
}

}  // namespace
}  // namespace loader_drum_test
