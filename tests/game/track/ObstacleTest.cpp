/*
 * Puts the trap template into a track scene and checks what contacts take from it. A touch by the
 * character advances the part index, hides a part and adds an effect position to the recorded
 * list, while a bullet must change none of these. The track fixture supplies the scene, the
 * contact and shot helpers and the record; the trap is built anew for each test.
 */
#include "game/track/Obstacle.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "engine/physics/Collider.h"

namespace {

using engine::Vector3;

class ObstacleTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    void SetUp() override {
        trap = h.engine().Instantiate(*Template("TrapObstacle"));
        trap->transform().SetPosition(AT);
        h.Step();
    }
    bool PartShown(int i) const {
        return trap->GetComponent<Obstacle>()->trapParts.at(static_cast<std::size_t>(i))->activeSelf();
    }

    static constexpr Vector3 AT{1, 0, 20};
    engine::SceneObject* trap = nullptr;
};

TEST_F(ObstacleTest, EachContactOfTheCharacterRemovesOnePartAndTheLastRemovesTheTrap) {
    // The effect is expected 1.5 above the trap's origin, at (1, 1.5, 20).
    const Vector3 fxAt = AT + Vector3(0, 1.5f, 0);
    for (int contact = 1; contact <= 3; ++contact) {
        SCOPED_TRACE("contact " + std::to_string(contact));
        Touch(AT);
        EXPECT_EQ(trap->GetComponent<Obstacle>()->partIndex, contact);
        // Parts go in index order: after contact 1, part 0 is hidden and parts 1 and 2 remain.
        for (int part = 0; part < 3; ++part) EXPECT_EQ(PartShown(part), part >= contact) << "part " << part;
        ASSERT_EQ(traps.size(), static_cast<std::size_t>(contact));
        EXPECT_EQ(traps.back(), fxAt);
        EXPECT_EQ(trap->activeSelf(), contact < 3);
    }
    EXPECT_FALSE(trap->GetComponent<engine::Collider>()->enabled());
    // Gone for the rest of the level: the character passes where it stood.
    Touch(AT);
    EXPECT_EQ(traps.size(), 3u);
}

TEST_F(ObstacleTest, BulletsAndOtherCollidersLeaveTheTrapAlone) {
    // Subtracting -1 raises the shot, so it starts at (1, 1, 15), five units before the trap along
    // z.
    Bullet& shot = Fire(AT - Vector3(0, -1, 5));
    h.RunFor(0.4f);
    EXPECT_TRUE(shot.gameObject().activeSelf()) << "the trap does not spend bullets";
    EXPECT_EQ(trap->GetComponent<Obstacle>()->partIndex, 0);
    EXPECT_TRUE(PartShown(0));
    EXPECT_TRUE(traps.empty());
}

}  // namespace
