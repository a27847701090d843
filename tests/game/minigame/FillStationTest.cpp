// The count and the evolve station, fed through their trigger volumes: the stack they
// start with, the bar's maximum and its growth at each level-up, the labels, the drain,
// and which collider opens the base.
#include <gtest/gtest.h>

#include <vector>

#include "game/minigame/StationTestSupport.h"
#include "tween/TransformTweens.h"

namespace stationtest {
namespace {

// Builds the scene without a loader, so a test's shots come from Shoot(). `piece` and `fill` stay
// null until PlaceCount() runs and then follow the set piece placed last.
class FillStationTest : public ::testing::Test, protected StationScene {
protected:
    void SetUp() override { BuildStations(); }

    // The values are written from the callback, which PlaceSetPiece() runs while the holder is
    // still inactive, so the station already has them when it is enabled. A second call leaves the
    // earlier piece in the scene and only moves `piece` and `fill` on to the new one.
    CountHit& PlaceCount(int bulletCount, float startValue = 0, int level = 0) {
        CountHit* made = nullptr;
        piece = &PlaceSetPiece(Vector3(0, 0, 10), [&](CountHit& c) {
            c.bulletCount = bulletCount;
            c.startValue = startValue;
            c.level = level;
            made = &c;
        });
        fill = piece->GetComponent<FillObject>();
        return *made;
    }

    // Local heights of the stack, oldest first.
    static std::vector<float> Heights(const CountHit& station) {
        std::vector<float> out;
        for (const auto& t : station.spawnedBullets) out.push_back(t->localPosition().y);
        return out;
    }

    engine::SceneObject* piece = nullptr;
    FillObject* fill = nullptr;
};

TEST_F(FillStationTest, ACountStationStartsWithItsBulletsStackedAndTheBarSizedByThem) {
    CountHit& station = PlaceCount(3);
    ASSERT_EQ(station.spawnedBullets.size(), 3u);
    const std::vector<float> heights = Heights(station);
    // Slots are 0.75 apart and the first one is a slot above the base, so three bullets stand at
    // 0.75, 1.5 and 2.25.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(heights[i], 0.75f * static_cast<float>(i + 1));
    EXPECT_EQ(station.spawnAmount, 3);
    // Twice the bullet count, 2 x 3. A single bullet is the exception: the next test expects 1 for
    // it, not 2.
    EXPECT_FLOAT_EQ(station.maxValue, 6.f);
    EXPECT_FLOAT_EQ(station.slider->maxValue(), 6.f);
    EXPECT_EQ(Text(station.firstText), "1");
    EXPECT_EQ(Text(station.lastText), "2");
    EXPECT_FALSE(station.barObj->activeSelf()) << "the bar shows at the first hit";
    ASSERT_EQ(fill->bullets.size(), 3u);
    for (const auto& b : fill->bullets) EXPECT_EQ(b->bulletLevel, 0);

    ASSERT_TRUE(Shoot(station, 0.5f));
    EXPECT_TRUE(station.barObj->activeSelf());
}

TEST_F(FillStationTest, EachFullBarAddsOneBulletAtTheBottomAndTheFirstOfThemDoesNotCount) {
    CountHit& station = PlaceCount(1);
    EXPECT_FLOAT_EQ(station.maxValue, 1.f) << "a single bullet makes a bar of 1";

    ASSERT_TRUE(Shoot(station, 1.f));
    // Stops on the first frame that shows the new level, so the value below can be compared
    // exactly, before a drain tick has changed it.
    ASSERT_TRUE(h.RunUntil([&] { return station.level == 1; }, 20));
    EXPECT_FLOAT_EQ(station.currentValue, 1.f / 3.f);
    // The maximum grows by twice the spawnAmount held before the level-up: 1 + 2 x 1 here. As the
    // first added bullet leaves spawnAmount at 1, the next step is again 2 x 1, and only the one
    // after it is 2 x 2.
    EXPECT_FLOAT_EQ(station.maxValue, 3.f);
    EXPECT_EQ(station.spawnedBullets.size(), 2u);
    EXPECT_EQ(station.spawnAmount, 1) << "the first bullet of a level-up does not count";
    EXPECT_EQ(Text(station.firstText), "2");
    EXPECT_EQ(Text(station.lastText), "3");

    // Far more than the bar holds still makes one level and one bullet (once the stack
    // has risen: a rise always goes one slot up from where the bullet stands).
    h.RunFor(0.4f);
    ASSERT_TRUE(Shoot(station, 50.f));
    ASSERT_TRUE(h.RunUntil([&] { return station.level == 2; }, 20));
    EXPECT_FLOAT_EQ(station.currentValue, 1.f) << "a third of the old maximum";
    EXPECT_FLOAT_EQ(station.maxValue, 5.f) << "3 + 2 x 1";
    EXPECT_EQ(station.spawnAmount, 2);
    ASSERT_EQ(fill->bullets.size(), 3u);
    h.RunFor(0.4f);
    // Each new bullet entered at the bottom and pushed the stack up a slot.
    const std::vector<float> heights = Heights(station);
    // The list runs from oldest to newest, so the oldest bullet is now the highest. It began at
    // 0.75 and was pushed up twice: 0.75 + 2 x 0.75 = 2.25.
    const float expected[] = {2.25f, 1.5f, 0.75f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4f) << "bullet " << i;
    h.RunFor(1.f);
    EXPECT_LE(station.level, 2) << "the drain never takes a level away";

    // The bar has been draining for over a second, but 50 fills a maximum of 5 whatever is left in
    // it. The 0.2 s that follow give the bar's tween time to end, which is when the level is
    // counted.
    ASSERT_TRUE(Shoot(station, 50.f));
    h.RunFor(0.2f);
    EXPECT_FLOAT_EQ(station.maxValue, 9.f) << "5 + 2 x 2";
}

// The rise of the stack ends with the spawn effect at the new bullet, which is not the
// tweens' target: a new bullet destroyed during the rise must not be reached.
TEST_F(FillStationTest, EveryRiseEndsWithTheSpawnEffectUnlessItsNewBulletIsGone) {
    CountHit& station = PlaceCount(1);
    // Counts the visible members of the spawn effect's pool. The pool definitions and the pooled
    // items are matched by index, and empty entries are skipped.
    const auto effectsShown = [this] {
        int shown = 0;
        for (std::size_t i = 0; i < pools->pools.size(); ++i)
            if (pools->pools[i].Name == "BulletSpawnFX")
                for (const auto& fx : pools->pooledItems()[i]) shown += fx && fx->activeSelf() ? 1 : 0;
        return shown;
    };

    ASSERT_TRUE(Shoot(station, 1.f));
    ASSERT_TRUE(h.RunUntil([&] { return station.level == 1; }, 20));
    ASSERT_TRUE(h.RunUntil([&] { return effectsShown() > 0; }, 40)) << "one effect per risen bullet";
    // The first effect has to be hidden again before the second level-up. Otherwise the zero
    // expected at the end could not tell a leftover effect from a new one.
    ASSERT_TRUE(h.RunUntil([&] { return effectsShown() == 0; }, 600));

    ASSERT_TRUE(Shoot(station, 50.f));
    ASSERT_TRUE(h.RunUntil([&] { return station.level == 2; }, 20));
    ASSERT_EQ(station.spawnedBullets.size(), 3u);
    // The newest bullet is last in the list. RunUntil() returned on the frame the level changed,
    // so the rise is still under way when the bullet goes.
    h.engine().Destroy(station.spawnedBullets.back()->gameObject());
    h.RunFor(0.5f);
    EXPECT_EQ(effectsShown(), 0);
    // The older bullets' rises ran to their end all the same.
    EXPECT_NEAR(station.spawnedBullets[0]->localPosition().y, 2.25f, 1e-4f);
    EXPECT_NEAR(station.spawnedBullets[1]->localPosition().y, 1.5f, 1e-4f);
}

// The first hit brings the bar to exactly 1, which leaves 1/3 after the level-up; with the second
// hit that makes about 0.83. The tolerance of 0.0125 is just wider than the 0.012 that one drain
// tick takes at level 1.
TEST_F(FillStationTest, ASecondHitCompletesTheFirstHitsBarBeforeItCounts) {
    CountHit& station = PlaceCount(1);
    ASSERT_TRUE(Shoot(station, 1.f));
    // One frame short of 0.1 s, so the second shot arrives while the first hit's tween is
    // unfinished and its level is not yet counted.
    h.RunFor(0.1f - h.engine().time().deltaTime);
    ASSERT_EQ(station.level, 0) << "the first bar tween still runs";
    ASSERT_TRUE(Shoot(station, 0.5f));
    EXPECT_EQ(station.level, 1) << "the first hit's full bar was counted at once";
    // A third of the first maximum plus the second hit, less at most one tick of drain.
    EXPECT_NEAR(station.currentValue, 1.f / 3.f + 0.5f, 0.0125f);
    h.RunFor(0.2f);
    EXPECT_EQ(station.level, 1) << "0.83 does not fill a bar of 3";
}

TEST_F(FillStationTest, TheBarDrainsOnlyAfterAHitAndStopsAtZero) {
    CountHit& station = PlaceCount(3, 0.5f);
    h.RunFor(1.f);
    EXPECT_FLOAT_EQ(station.currentValue, 0.5f) << "no drain before the first hit";

    ASSERT_TRUE(Shoot(station, 0.2f));
    h.RunFor(0.15f);
    // The bar holds at most 0.5 + 0.2 = 0.7. At 0.005 a tick that is 140 ticks, or 3.5 s at 25 ms
    // each, so 6 s is enough to empty it.
    h.RunFor(6.f);
    EXPECT_LE(station.currentValue, 0.f);
    EXPECT_GT(station.currentValue, -0.005f - 1e-6f) << "at most one tick below zero";
    // The stored value may end slightly below zero, but the slider must still show exactly zero.
    EXPECT_FLOAT_EQ(station.slider->value(), 0.f);
}

TEST_F(FillStationTest, EachDrainTickTakesMoreAtHigherLevelsUpToACap) {
    struct Case {
        int level;
        float tick;
    };
    // Above level 0 a tick is 0.012 times the level: 0.012 at 1 and 0.12 at 10. Level 30 would
    // give 0.36 and so already meets the cap of 0.35, as does 45. Level 0 has its own 0.005, since
    // the product would be zero and the bar would not drain.
    for (const Case c : {Case{0, 0.005f}, Case{1, 0.012f}, Case{10, 0.12f}, Case{30, 0.35f}, Case{45, 0.35f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CountHit& station = PlaceCount(10, 0, c.level);
        // The hit must not fill the bar, because a level-up would change the tick being measured,
        // yet it must leave enough for two ticks of up to 0.35.
        ASSERT_TRUE(Shoot(station, 15.f));
        h.RunFor(0.2f);
        // 16.7 ms frames against 25 ms ticks: every change is one tick.
        float before = station.currentValue;
        ASSERT_TRUE(h.RunUntil([&] { return station.currentValue != before; }, 10));
        before = station.currentValue;
        ASSERT_TRUE(h.RunUntil([&] { return station.currentValue != before; }, 10));
        EXPECT_NEAR(before - station.currentValue, c.tick, 1e-4f);
        // The next case puts its piece at the same position, so this one must be out of the way
        // before another shot is fired there.
        piece->SetActive(false);
    }
}

TEST_F(FillStationTest, ShotsLeaveTheBaseClosedTheCollectorOpensACountStationAndTheCharacterAnEvolveStation) {
    CountHit& count = PlaceCount(1);
    EvolveHit& evolve = PlaceEvolveStation(Vector3(6, 0, 10), *fill, 0);
    ASSERT_TRUE(Shoot(count, 0.1f));
    ASSERT_TRUE(Shoot(evolve, 0.1f));
    EXPECT_TRUE(count.baseCollider->enabled());
    EXPECT_TRUE(evolve.baseCollider->enabled());

    // Each station is first touched by the tag that opens the other kind. Both bases must stay
    // closed, which shows that the tag decides and not just any contact.
    Touch(evolve.transform().position() + Vector3(0, 1, 0), "Collector");
    Touch(count.transform().position() + Vector3(0, 1, 0), "Player");
    EXPECT_TRUE(count.baseCollider->enabled());
    EXPECT_TRUE(evolve.baseCollider->enabled());

    Touch(count.transform().position() + Vector3(0, 1, 0), "Collector");
    Touch(evolve.transform().position() + Vector3(0, 1, 0), "Player");
    EXPECT_FALSE(count.baseCollider->enabled());
    EXPECT_FALSE(evolve.baseCollider->enabled());
}

TEST_F(FillStationTest, AnEvolveStationRaisesEveryStackedBulletAndItsBarGrowsByTheNewLevel) {
    PlaceCount(2);
    EvolveHit& evolve = PlaceEvolveStation(Vector3(6, 0, 10), *fill, 0);
    EXPECT_FLOAT_EQ(evolve.maxValue, 1.f);
    // Each step adds twice the level just reached: 1 + 2 x 1 = 3, 3 + 2 x 2 = 7, 7 + 2 x 3 = 13.
    const float maxima[] = {3.f, 7.f, 13.f};
    for (int up = 1; up <= 3; ++up) {
        SCOPED_TRACE("level-up " + std::to_string(up));
        ASSERT_TRUE(Shoot(evolve, evolve.maxValue));
        h.RunFor(0.2f);
        EXPECT_EQ(evolve.level, up);
        EXPECT_FLOAT_EQ(evolve.maxValue, maxima[up - 1]);
        EXPECT_EQ(Text(evolve.firstText), std::to_string(up + 1));
        EXPECT_EQ(fill->evolveLevel, up);
        for (const auto& b : fill->bullets) {
            EXPECT_EQ(b->bulletLevel, up);
            // A bullet's models are indexed by its level, so a level-up must show the new model
            // and hide the one before it.
            EXPECT_TRUE(b->models[static_cast<std::size_t>(up)]->activeSelf());
            EXPECT_FALSE(b->models[static_cast<std::size_t>(up - 1)]->activeSelf());
        }
    }
    EXPECT_EQ(fill->bullets.size(), 2u) << "an evolve station adds no bullet";
}

TEST_F(FillStationTest, AnEvolveStationSetInTheLevelAboveZeroStartsItsStackAndBarThere) {
    PlaceCount(1);
    EvolveHit& evolve = PlaceEvolveStation(Vector3(6, 0, 10), *fill, 2);
    // Starting at level 2 is not the same as playing up to it: the previous test reaches a maximum
    // of 7 at that level, while a station placed there begins with 6.
    EXPECT_FLOAT_EQ(evolve.maxValue, 6.f) << "2 x (2 + 1)";
    EXPECT_EQ(Text(evolve.firstText), "3");
    EXPECT_EQ(Text(evolve.lastText), "4");
    ASSERT_EQ(fill->bullets.size(), 1u);
    EXPECT_EQ(fill->bullets[0]->bulletLevel, 2);
}

}  // namespace
}  // namespace stationtest

namespace stationtest {
namespace {

TEST(FillStationSteadyTest, AStationUnderFireAllocatesNothingOnceWarm) {
    StationScene s;
    s.BuildStations();
    // Every pool member in play at once, as a long game would have had them.
    for (const auto& members : s.pools->pooledItems())
        for (const auto& m : members) m->SetActive(true);
    // Switching every member on and off again gets the work of a first activation done before
    // allocations are counted.
    for (const auto& members : s.pools->pooledItems())
        for (const auto& m : members) m->SetActive(false);
    CountHit* station = nullptr;
    s.PlaceSetPiece(Vector3(0, 0, 10), [&](CountHit& c) {
        c.bulletCount = 2;
        station = &c;
    });
    // Shares the count station's FillObject, so level-ups of both stations act on one stack while
    // the measurement runs.
    EvolveHit& evolve = s.PlaceEvolveStation(Vector3(6, 0, 10), *station->fillObject, 0);
    // A shot into each station every sixth frame: level-ups, spins, pushes and effects.
    int round = 0;
    auto fire = [&] {
        if (++round % 6 != 0) return;
        // Shoot() steps frames itself until the shot lands, so it can't be used in a callback that
        // runs inside the measured frames. This only places the shot and returns; if the pool has
        // none to give, the target is skipped.
        for (engine::Component* target : {static_cast<engine::Component*>(station), static_cast<engine::Component*>(&evolve)}) {
            const auto* volume = target->GetComponent<engine::BoxCollider>();
            const Vector3 front = target->transform().position() + volume->center - Vector3(0, 0, 0.55f);
            if (engine::SceneObject* shot = s.pools->GetFromPool("Bullet", front)) shot->GetComponent<Bullet>()->damage = 1.5f;
        }
    };
    // Each level-up moves the whole stack, so the tweens running at once keep climbing:
    // warm the tween pool past them as a long game would have.
    engine::SceneObject& warm = s.scene.CreateObject("TweenWarmUp");
    std::vector<tween::Tween> warming;
    for (int i = 0; i < 128; ++i) warming.push_back(tween::DOScale(warm.transform(), 2.f, 1.f));
    // All 128 are held in the vector before the first is killed, so they exist at the same time
    // and the pool has to grow to that size.
    for (const tween::Tween& t : warming) t.Kill();
    EXPECT_EQ(s.h.AllocationsOf(fire, 120, 240), 0);

    // Zero allocations would prove nothing if the stations had stood idle, so both must have
    // levelled up.
    EXPECT_GE(station->level, 2) << "level-ups happened in the window";
    EXPECT_GE(evolve.level, 2);
}

}  // namespace
}  // namespace stationtest

namespace stationtest {
namespace {

TEST(FillStationDataTest, TheShippedSetPiecesTakeTheirBulletsFromTheGamesPool) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    h.Step(2);
    auto& resources = h.engine().Service<data::Resources>();
    for (const char* name : {"FillSetPiece", "FillEvolveSetPiece", "EvolveStation", "Band", "Collector"}) {
        std::string why;
        ASSERT_NE(resources.LoadTemplate(name, &why), nullptr) << name << ": " << why;
    }
    // Instantiated with the values stored in the template, unlike PlaceSetPiece(), which sets the
    // station up first. The single bullet and the label "2" therefore check the shipped data
    // itself.
    engine::SceneObject* piece = h.engine().Instantiate(*resources.LoadTemplate("FillEvolveSetPiece"));
    ASSERT_NE(piece, nullptr);
    h.Step();
    FillObject& fill = *piece->GetComponent<FillObject>();
    ASSERT_EQ(fill.bullets.size(), 1u);
    EXPECT_EQ(fill.bullets[0]->gameObject().name(), "FillObjectBullet");
    // The evolve station's reference must point to the FillObject of this very instance.
    EXPECT_EQ(piece->GetComponentInChildren<EvolveHit>()->fillObject.Get(), &fill);
    EXPECT_EQ(Text(piece->GetComponentInChildren<CountHit>()->lastText), "2");
}

}  // namespace
}  // namespace stationtest
