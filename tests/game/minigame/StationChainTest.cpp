// The whole chain on a small test level: the loader's shots fill a count station, an
// evolve station sets the stack's level, the collector hands the stack to the band, the
// bullets ride it onto the minigame spots, and when the character enters the minigame
// the loader grows by exactly those bullets, at their level.
#include <gtest/gtest.h>

#include <vector>

#include "game/minigame/StationTestSupport.h"

namespace stationtest {
namespace {

class StationChainTest : public ::testing::Test, protected StationScene {};

TEST_F(StationChainTest, ShotsBecomeStackedBulletsThatTheBandCarriesIntoTheLoader) {
    LoaderOptions options;
    options.bulletEvolveValue = 8;  // strong shots, so the bars fill faster than they drain
    BuildStations(options);
    LayOut();
    PlaceBandAndMinigame(40, 8);

    // The count station stands in the line of fire; the evolve station beside it, out of
    // it, was set to level 2 in the level.
    engine::SceneObject& piece = PlaceSetPiece(Vector3(1, 0, 10), [](CountHit& c) { c.bulletCount = 1; });
    FillObject& fill = *piece.GetComponent<FillObject>();
    CountHit& count = *piece.GetComponentInChildren<CountHit>();
    PlaceEvolveStation(Vector3(7, 0, 10), fill, 2);
    const int loaderLevel = BulletAt(0).BulletLevel();
    ASSERT_NE(loaderLevel, 2) << "the gathered bullets must be told apart from the loader's own";

    bus->RaiseEvent(GameEventType::GameStart);
    ASSERT_TRUE(h.RunUntil([&] { return fill.bullets.size() >= 3; }, 1800)) << "level " << count.level;
    EXPECT_GE(count.level, 2);

    // The collector rides through the station (opening its base) into the set piece.
    engine::SceneObject& collector = *h.engine().Instantiate(*Template("Collector"));
    collector.transform().SetPosition(Vector3(1, 0, 4));
    BandObject& band = *piece.GetComponent<BandObject>();
    ASSERT_TRUE(h.RunUntil(
        [&] {
            collector.transform().SetPosition(collector.transform().position() + Vector3(0, 0, 0.2f));
            return !band.enabled();
        },
        100));
    EXPECT_FALSE(count.baseCollider->enabled());
    std::vector<BulletObject*> handed;
    for (const auto& t : band.bandObjects) handed.push_back(t->gameObject().GetComponent<BulletObject>());
    ASSERT_GE(handed.size(), 3u);
    for (BulletObject* b : handed) EXPECT_EQ(b->bulletLevel, 2);

    ASSERT_TRUE(h.RunUntil([&] { return minigames->currentBullets.size() == handed.size(); }, 900));
    h.RunFor(0.3f);
    for (std::size_t i = 0; i < handed.size(); ++i) {
        EXPECT_EQ(minigames->currentBullets[i].Get(), handed[i]);
        EXPECT_EQ(handed[i]->transform().parent(), area->bulletSpots[i].Get());
    }

    // The character enters the area, as its contact does: the banner drops and the
    // minigame begins.
    const std::size_t before = gun->pathBullets.size();
    bool exited = false;
    bus->SubscribeEvent(GameEventType::MinigameExit, [&] { exited = true; });
    minigames->CloseBanner();
    bus->RaiseEvent(GameEventType::MinigameEnter);
    ASSERT_TRUE(h.RunUntil([&] { return exited; }, 600));

    ASSERT_EQ(gun->pathBullets.size(), before + handed.size());
    for (std::size_t i = 0; i < before; ++i) EXPECT_EQ(BulletAt(i).BulletLevel(), loaderLevel);
    for (std::size_t i = before; i < gun->pathBullets.size(); ++i) EXPECT_EQ(BulletAt(i).BulletLevel(), 2) << i;
    for (BulletObject* b : handed) EXPECT_FALSE(b->gameObject().activeSelf()) << "back in the pool";
    EXPECT_TRUE(minigames->currentBullets.empty());
}

}  // namespace
}  // namespace stationtest
