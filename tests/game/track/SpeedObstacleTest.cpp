/*
 * Builds speed bands with two stand-alone materials in place of the configured ones, then checks
 * which material and turn a band takes and how it scrolls the texture. The offset a band counts is
 * its own, but it is written to a material that other bands may share. Tests therefore compare
 * both values, and the order in which bands write within a frame matters.
 */
#include "game/track/SpeedObstacle.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Materials outlive the scene: bands rest their material when the scene tears down.
struct BandMaterials {
    engine::Material fast{"Fast"}, slow{"Slow"};
};

// Base order matters: bases are destroyed in reverse, so the scene goes first and the materials
// are still there for it.
class SpeedObstacleTest : public ::testing::Test, protected BandMaterials, protected tracktest::TrackScene {
protected:
    void SetUp() override {
        shipped = config->SpeedBandMaterials;
        // Index 0 serves speeds from zero up, index 1 negative ones. The configured list is put
        // back in TearDown, before these two materials are destroyed.
        config->SpeedBandMaterials = {&fast, &slow};
    }
    void TearDown() override { config->SpeedBandMaterials = shipped; }

    SpeedObstacle& Band(float speed) {
        engine::SceneObject& o = scene.CreateObject("Band");
        o.SetActive(false);
        // Starting at 90 degrees makes both turns visible: a quarter turn up gives 180, a quarter
        // turn down gives 0.
        o.transform().SetEulerAngles({0, 90, 0});
        SpeedObstacle& band = o.AddComponent<SpeedObstacle>();
        band.speed = speed;
        band.meshRenderer = &o.AddComponent<engine::MeshRenderer>();
        o.SetActive(true);
        return band;
    }

    std::vector<engine::Material*> shipped;
};

TEST_F(SpeedObstacleTest, TheSignOfTheSpeedPicksTheMaterialAndTheTurn) {
    struct Case {
        float speed;
        bool speedUp;
    };
    // Zero is the boundary and counts as speeding up.
    for (const Case& c : {Case{4, true}, Case{0, true}, Case{-3, false}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        SpeedObstacle& band = Band(c.speed);
        EXPECT_EQ(band.meshRenderer->sharedMaterial(), c.speedUp ? &fast : &slow);
        EXPECT_NEAR(band.transform().eulerAngles().y, c.speedUp ? 180.f : 0.f, 1e-3f);
    }
}

TEST_F(SpeedObstacleTest, ThePatternScrollsOneStepPerFrameAndRestsWhileTheBandIsOff) {
    SpeedObstacle& band = Band(2);
    h.Step(10);
    // Each frame writes the offset, then steps it: the tenth frame showed nine steps.
    EXPECT_NEAR(fast.mainTextureOffset().y, -0.09f, 1e-5f);
    EXPECT_NEAR(band.offset.y, -0.10f, 1e-5f);
    EXPECT_EQ(fast.mainTextureOffset().x, 0);

    band.gameObject().SetActive(false);
    // Switching off resets the material, while the band keeps its own count of -0.10 to resume
    // from.
    EXPECT_EQ(fast.mainTextureOffset(), Vector2(0, 0));
    h.Step(5);
    EXPECT_EQ(fast.mainTextureOffset(), Vector2(0, 0));
    EXPECT_NEAR(band.offset.y, -0.10f, 1e-5f);

    band.gameObject().SetActive(true);
    h.Step();
    EXPECT_NEAR(fast.mainTextureOffset().y, -0.10f, 1e-5f) << "scrolling goes on from where it stopped";
}

TEST_F(SpeedObstacleTest, BandsThatShareAMaterialAllScrollIt) {
    SpeedObstacle& a = Band(1);
    h.Step(3);
    SpeedObstacle& b = Band(1);
    h.Step();
    // The later band writes last in the frame: the shared offset is its own.
    EXPECT_NEAR(a.offset.y, -0.04f, 1e-5f);
    EXPECT_NEAR(b.offset.y, -0.01f, 1e-5f);
    EXPECT_NEAR(fast.mainTextureOffset().y, 0.f, 1e-5f);
}

}  // namespace
