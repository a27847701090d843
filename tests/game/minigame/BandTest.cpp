// The conveyor band: the hand-over of a fill stack when the collector enters, the
// bullets' timing from the stack to the minigame spots, the set piece sinking, the
// bullet models and the band's texture scroll.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "game/minigame/BandAnimation.h"
#include "game/minigame/StationTestSupport.h"

namespace stationtest {
namespace {

class BandTest : public ::testing::Test, protected StationScene {
protected:
    // Used both to place the area and to work out the expected ride time, so the two can't drift
    // apart.
    static constexpr float AREA_Z = 30;

    void SetUp() override {
        BuildStations();
        PlaceBandAndMinigame(AREA_Z, 6);
    }

    engine::SceneObject& PlacePiece(int bullets) {
        return PlaceSetPiece(Vector3(0, 0, 10), [bullets](CountHit& c) { c.bulletCount = bullets; });
    }

    // A collector over the set piece's own volume until `done`, one frame at a time.
    engine::SceneObject& Collector(Vector3 at) {
        // Instantiated from the template so that it enters the piece's volume with the components
        // a collector has in play.
        engine::SceneObject& collector = *h.engine().Instantiate(*Template("Collector"));
        collector.transform().SetPosition(at);
        return collector;
    }

    // Game time, which advances with the harness's frames, so measured delays don't depend on how
    // fast the machine runs.
    double now() { return h.engine().time().time; }
};

TEST_F(BandTest, StackedBulletsLeaveATenthOfASecondApartRideTheBandAndTakeTheSpotsInOrder) {
    engine::SceneObject& piece = PlacePiece(5);
    // Kept from before the hand-over, so the test can follow the same bullets in their stack order
    // while their parents change.
    const std::vector<engine::Ref<engine::Transform>> stack = piece.GetComponent<FillObject>()->GetBandObjectBullets();
    ASSERT_EQ(stack.size(), 5u);
    BandObject& band = *piece.GetComponent<BandObject>();

    Collector(Vector3(0, 0, 10));
    // The band object disables itself when it hands over, and that frame is taken as time zero for
    // the delays below.
    ASSERT_TRUE(h.RunUntil([&] { return !band.enabled(); }, 10));
    const double handOver = now();
    EXPECT_EQ(band.bandObjects.size(), 5u);

    // Each jumps for BandObjectJumpSpeed s onto the band, 5 units ahead, then rides the
    // remaining 15 units to the area at BandForwardSpeed.
    const float jump = config->BandObjectJumpSpeed;
    // The piece stands at z = 10 and the jump covers 5 units, so the ride begins at z = 15 and has
    // 30 - 15 = 15 units left.
    const float ride = (AREA_Z - 15.f) / config->BandForwardSpeed;
    // -1 means not seen yet; each time is written once, in the first frame that shows the change.
    std::vector<double> onBand(5, -1), landed(5, -1);
    ASSERT_TRUE(h.RunUntil(
        [&] {
            for (std::size_t i = 0; i < 5; ++i) {
                engine::Transform* parent = stack[i]->parent();
                // The parent tells the stage: a bullet directly under the area is riding, and one
                // whose grandparent is the area sits on a spot.
                if (onBand[i] < 0 && parent == &area->transform()) onBand[i] = now() - handOver;
                if (landed[i] < 0 && parent && parent->parent() == &area->transform()) landed[i] = now() - handOver;
            }
            // Waiting for the last bullet is enough: if an earlier one hadn't landed by then, its
            // time would still be -1 and fail the check below.
            return landed[4] >= 0;
        },
        900));
    const double frame = 1.0 / 60.0;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("bullet " + std::to_string(i));
        // Bullet 3, for example, is due 0.3 s plus the jump time after the hand-over. Times are
        // sampled once per frame, so the tolerance is given in frames, and is wider for landing,
        // which comes after two movements.
        EXPECT_NEAR(onBand[i], 0.1 * static_cast<double>(i) + jump, 1.5 * frame);
        EXPECT_NEAR(landed[i], 0.1 * static_cast<double>(i) + jump + ride, 2.5 * frame);
        EXPECT_EQ(stack[i]->parent(), area->bulletSpots[i].Get()) << "spots in the order the rides end";
        // Stops before the index on the next line could run past the end of the list.
        ASSERT_LT(i, minigames->currentBullets.size());
        EXPECT_EQ(&minigames->currentBullets[i]->transform(), stack[i].Get());
    }
    h.RunFor(0.3f);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Vector3::Distance(stack[i]->localPosition(), Vector3::zero()), 0.f, 1e-4f);
        // The expected angles go through a quaternion as well, because the same rotation can be
        // read back as different Euler angles.
        EXPECT_NEAR(Vector3::Distance(stack[i]->localEulerAngles(), engine::Quaternion::Euler(270, 270, 0).eulerAngles()),
                    0.f, 1e-2f);
    }
    EXPECT_FLOAT_EQ(piece.transform().position().y, -10.f) << "the set piece sank";
}

TEST_F(BandTest, ASetPieceWithoutBulletsStillSinksAndHandsOverOnlyOnce) {
    engine::SceneObject& piece = PlacePiece(0);
    BandObject& band = *piece.GetComponent<BandObject>();
    engine::SceneObject& collector = Collector(Vector3(0, 0, 10));
    h.RunFor(0.5f);
    EXPECT_FALSE(band.enabled());
    EXPECT_TRUE(band.bandObjects.empty());
    EXPECT_FLOAT_EQ(piece.transform().position().y, -10.f);

    // The collector coming back finds the band object done.
    collector.transform().SetPosition(Vector3(0, -10, 10));
    // The piece has sunk to y = -10 and the collector was moved there. Switching it off for a
    // frame and on again makes it enter the volume anew instead of merely staying in it.
    collector.SetActive(false);
    h.Step();
    collector.SetActive(true);
    h.RunFor(0.5f);
    EXPECT_FLOAT_EQ(piece.transform().position().y, -10.f);
}

TEST_F(BandTest, OtherCollidersLeaveTheStackInPlace) {
    engine::SceneObject& piece = PlacePiece(2);
    // The same spot is touched under two other tags, and neither may start the hand-over or the
    // sinking.
    Touch(Vector3(0, 1, 10), "Player");
    Touch(Vector3(0, 1, 10), "Untagged");
    EXPECT_TRUE(piece.GetComponent<BandObject>()->enabled());
    EXPECT_FLOAT_EQ(piece.transform().position().y, 0.f);
}

TEST_F(BandTest, SetModelShowsTheLevelsModelAtTheStartSizeEvenAfterTheChamberShrankIt) {
    engine::SceneObject& object = *pools->GetFromPool("FillObjectBullet", Vector3(0, 1, 0));
    BulletObject& bullet = *object.GetComponent<BulletObject>();
    bullet.SetModel(2);
    EXPECT_EQ(bullet.transform().localScale(), Vector3(3.5f, 3.5f, 3.5f));
    for (std::size_t m = 0; m < bullet.models.size(); ++m) EXPECT_EQ(bullet.models[m]->activeSelf(), m == 2) << m;

    engine::Transform& chamber = scene.CreateObject("Chamber").transform();
    bullet.MoveToChamber(chamber);
    h.RunFor(0.35f);
    EXPECT_FALSE(object.activeSelf()) << "back in its pool once chambered";
    EXPECT_EQ(bullet.transform().localScale(), Vector3::one());
    // Pooled bullets are used again, so SetModel has to undo the scale of 1 left by the move into
    // the chamber.
    bullet.SetModel(0);
    EXPECT_EQ(bullet.transform().localScale(), Vector3(3.5f, 3.5f, 3.5f));

    // Past the last model the last one shows, and the bullet keeps its level.
    bullet.SetModel(20);
    // Only the choice of model is limited to the list; the level itself stays 20.
    EXPECT_EQ(bullet.bulletLevel, 20);
    EXPECT_TRUE(bullet.models.back()->activeSelf());
}

TEST_F(BandTest, TheBandScrollsEachMaterialOneStepBehindTheOneBeforeAndResetsWhenDisabled) {
    struct Case {
        int materials;
        float speed;
    };
    // The cases overwrite this setting, so the loaded value is kept and put back at the end.
    const float shipped = config->BandAnimationSpeed;
    for (const Case c : {Case{1, 1.f}, Case{2, 1.f}, Case{1, 3.f}}) {
        SCOPED_TRACE(std::to_string(c.materials) + " materials at speed " + std::to_string(c.speed));
        config->BandAnimationSpeed = c.speed;
        // Sized once and not grown afterwards, because the animation keeps pointers to the
        // elements.
        std::vector<engine::Material> materials(static_cast<std::size_t>(c.materials));
        engine::SceneObject& object = scene.CreateObject("Belt");
        // Inactive while it is put together, so that the component is first enabled with its
        // material list already filled.
        object.SetActive(false);
        auto& animation = object.AddComponent<BandAnimation>();
        for (auto& m : materials) animation.bandMaterials.push_back(&m);
        object.SetActive(true);
        const float step = c.speed / 100.f;
        h.Step();
        std::vector<float> first;
        for (int f = 0; f < 4; ++f) {
            first.push_back(materials[0].mainTextureOffset().y);
            if (c.materials == 2) {
                EXPECT_NEAR(materials[1].mainTextureOffset().y, materials[0].mainTextureOffset().y - step, 1e-5f);
            }
            h.Step();
        }
        EXPECT_NEAR(first[0], 0.f, 1e-6f) << "it starts from (0, 0)";
        // Each material takes the running offset one step further, so a frame moves it by step
        // times materials. With two materials at speed 1 the first goes 0, -0.02, -0.04 while the
        // second goes -0.01, -0.03, -0.05.
        for (std::size_t f = 1; f < first.size(); ++f)
            EXPECT_NEAR(first[f] - first[f - 1], -step * static_cast<float>(c.materials), 1e-5f);
        object.SetActive(false);
        for (auto& m : materials) EXPECT_EQ(m.mainTextureOffset(), engine::Vector2(0, 0));
    }
    config->BandAnimationSpeed = shipped;
}

}  // namespace
}  // namespace stationtest
