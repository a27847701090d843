#include "game/track/Wall.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "game/core/EventManager.h"

namespace {

using engine::Vector3;

// The shipped wall template across the track at z 20, with a bus that counts losses.
class WallTest : public ::testing::Test, protected tracktest::TrackScene {
protected:
    void SetUp() override {
        EventManager& bus = scene.CreateObject("Bus").AddComponent<EventManager>();
        bus.AddAllEventTypes();
        bus.SubscribeEvent(GameEventType::GameLost, [this] { ++losses; });
        wall = h.engine().Instantiate(*Template("Wall"));
        wall->transform().SetPosition(AT);
        wall->GetComponent<Wall>()->wallHealth = 2.5f;
        wall->GetComponent<Wall>()->SetText();
        h.Step();
    }
    Wall& component() const { return *wall->GetComponent<Wall>(); }
    std::string Label() const { return component().healthText->text(); }
    // A shot from the left edge, the middle or the right edge of the track.
    Bullet& Shoot(float x, float damage) {
        Bullet& b = Fire({x, 1, AT.z - 8}, damage);
        h.RunFor(0.5f);
        return b;
    }

    static constexpr Vector3 AT{0, 0, 20};
    engine::SceneObject* wall = nullptr;
    int losses = 0;
};

TEST_F(WallTest, ShotsAcrossTheTrackWearItDownAndTheLastBreaksIt) {
    EXPECT_EQ(Label(), "2.5");
    Bullet& first = Shoot(-5.5f, 1);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "a wall stops the shot";
    EXPECT_EQ(Label(), "1.5");
    Shoot(5.5f, 1);
    EXPECT_EQ(Label(), "0.5");
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_TRUE(traps.empty());
    // More damage than is left: the label never reads below zero, and the wall is gone.
    Shoot(0, 4);
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_FALSE(component().wallCollider->enabled());
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_EQ(traps.front(), AT + Vector3(0, 1.5f, 0));
    // The character passes where it stood.
    Touch(AT);
    h.RunFor(0.1f);
    EXPECT_EQ(losses, 0);
}

TEST_F(WallTest, RunningIntoAStandingWallLosesAndLateShotsDoNotBreakIt) {
    Shoot(0, 1);
    body->transform().SetPosition(AT);
    h.RunFor(0.1f);
    EXPECT_EQ(losses, 1) << "the template's raiser calls the game manager's LoseGame";
    Bullet& late = Shoot(0, 5);
    EXPECT_FALSE(late.gameObject().activeSelf());
    EXPECT_EQ(Label(), "1.5");
    EXPECT_TRUE(wall->activeSelf()) << "the wall the character ran into stays standing";
    EXPECT_EQ(losses, 1);
}

}  // namespace
