// The shipped track templates load, carry the tags the character reacts to, and work
// with the shipped GameConfig.
#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Animator.h"
#include "engine/render/TextLabel.h"
#include "game/track/Enemy.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/LeftRightMovement.h"
#include "game/track/Obstacle.h"
#include "game/track/PlankFX.h"
#include "game/track/SpeedObstacle.h"

namespace {

// Builds the shipped templates one at a time in a TrackScene and checks the objects that result.
// Make looks a template up by name and instantiates it in the running engine, so parts and
// references are read from live objects. The last test also advances frames to see a mover change
// its place.
class TrackTemplatesTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    engine::SceneObject& Make(const std::string& name) {
        const engine::ObjectTemplate* t = Template(name);
        EXPECT_NE(t, nullptr) << name;
        engine::SceneObject* o = t ? h.engine().Instantiate(*t) : nullptr;
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : scene.CreateObject("missing");
    }
};

TEST_F(TrackTemplatesTest, EachTrackObjectComesWithItsTagAndParts) {
    EXPECT_EQ(Make("TrapObstacle").tag(), "Obstacle");
    EXPECT_EQ(Make("TrapObstacle").GetComponent<Obstacle>()->trapParts.size(), 3u);
    engine::SceneObject& mover = Make("Mover");
    EXPECT_EQ(mover.tag(), "Obstacle");
    EXPECT_TRUE(mover.GetComponent<LeftRightMovement>()->movement);
    EXPECT_EQ(Make("SpeedBand").tag(), "SpeedObstacle");
    engine::SceneObject& enemy = Make("Enemy");
    Enemy& e = *enemy.GetComponent<Enemy>();
    // Fatal, because the next lines dereference the reference.
    ASSERT_TRUE(e.money);
    EXPECT_EQ(e.money->gameObject().tag(), "Money");
    EXPECT_FALSE(e.money->gameObject().activeSelf());
    EXPECT_TRUE(e.healthText && e.animator && e.enemyMovement);
    PlankFX& plank = *Make("PlankFX").GetComponent<PlankFX>();
    EXPECT_EQ(plank.defaultPositions.size(), plank.parts.size());
    for (const char* fx : {"TrapFX", "HitFX", "EnemyDieFX"}) Make(fx);
}

TEST_F(TrackTemplatesTest, TheShippedBandTakesTheSpeedUpMaterialAndTheMoverSwings) {
    // The size is checked fatally before entry 0 is read below.
    ASSERT_EQ(config->SpeedBandMaterials.size(), 2u);
    engine::SceneObject& band = Make("SpeedBand");
    engine::MeshRenderer* strip = band.GetComponent<SpeedObstacle>()->meshRenderer.Get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->sharedMaterial(), config->SpeedBandMaterials[0]);
    engine::SceneObject& mover = Make("Mover");
    // Taken before any frame runs; 0.2 s at the scene's 1/60 s step is about twelve frames of
    // swing.
    const float x = mover.transform().position().x;
    h.RunFor(0.2f);
    EXPECT_NE(mover.transform().position().x, x);
    band.SetActive(false);
}

}  // namespace
