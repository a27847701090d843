// The shipped character's contacts: the Game scene's character carries the sensor with
// its trigger, the pools it and the finish rows take effects from are there, and
// running into a shipped finish row wins the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/contacts/Player.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/services/PoolManager.h"
#include "game/track/ObstacleHitHandler.h"
#include "harness/GameHarness.h"

namespace {

TEST(ShippedContactsTest, TheCharacterSensesWithItsTriggerAndAFinishRowWins) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    Player* player = nullptr;
    ASSERT_TRUE(h.RunUntil([&] { return (player = Player::Instance()) != nullptr; }));
    h.Step(2);
    // The sensor rides the lane that steering moves, under the runner that moves forward.
    engine::SceneObject& sensor = player->gameObject();
    EXPECT_EQ(sensor.tag(), "Player");
    PlayerMovement* movement = player->playerMovement.Get();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->root.Get(), &sensor.transform()) << "the sensor is the steered lane";
    const engine::Collider* trigger = sensor.GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    engine::SceneObject& character = movement->gameObject();

    auto* pools = GameAssets::Scripts::PoolManager::Instance();
    for (const char* pool : {"ObstacleFX", "PlusMoneyFX", "MoneyFX", "DamageFX", "FinishObjectBlowUpFX", "FinishObjectFX"}) {
        SCOPED_TRACE(pool);
        engine::SceneObject* effect = pools->GetFromPool(pool, {0, -50, 0});
        ASSERT_NE(effect, nullptr);
        effect->SetActive(false);
    }

    int wins = 0;
    EventManager::Instance()->SubscribeEvent(GameEventType::GameWon, [&] { ++wins; });
    engine::SceneObject& row = *h.engine().Instantiate(*h.engine().Service<data::Resources>().LoadTemplate("FinishRow"));
    row.transform().SetPosition(character.transform().position() + engine::Vector3(0, 0, 4));
    GameManager::Instance()->StartGame();
    ASSERT_TRUE(h.RunUntil([&] { return wins == 1; }, 120));
    EXPECT_FALSE(h.Logged("rror"));
}

// The shipped track pieces reach the character's contacts: a trap flashes the screen's
// red image and knocks back, a speed band adds its speed.
TEST(ShippedContactsTest, AShippedTrapFlashesTheScreenAndASpeedBandSpeedsUp) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    Player* player = nullptr;
    ASSERT_TRUE(h.RunUntil([&] { return (player = Player::Instance()) != nullptr; }));
    h.Step(2);
    ObstacleHitHandler* flash = ObstacleHitHandler::Instance();
    ASSERT_NE(flash, nullptr) << "the Game scene carries the flash";
    PlayerMovement& movement = *player->playerMovement.Get();
    auto& resources = h.engine().Service<data::Resources>();
    const engine::Vector3 at = player->transform().position();
    h.engine().Instantiate(*resources.LoadTemplate("TrapObstacle"))->transform().SetPosition(at + engine::Vector3(0, 0, 3));
    GameManager::Instance()->StartGame();
    float peak = 0;
    ASSERT_TRUE(h.RunUntil([&] {
        peak = std::max(peak, flash->image->color().a);
        return peak > 0.5f;
    }, 120)) << "the trap's hit flashes";

    h.RunFor(1.f);
    const float forward = movement.currentSpeed;
    engine::SceneObject& band = *h.engine().Instantiate(*resources.LoadTemplate("SpeedBand"));
    band.transform().SetPosition(player->transform().position() + engine::Vector3(0, 0, 2));
    ASSERT_TRUE(h.RunUntil([&] { return movement.currentSpeed != forward; }, 120)) << "the band changes the speed";
    EXPECT_FALSE(h.Logged("rror"));
}

// Steering decides what the character runs into: with the lane dragged to the right, a
// trap on the left passes by and one on the right knocks it back.
TEST(ShippedContactsTest, TheSteeredLaneDecidesWhichTrapTheCharacterMeets) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    Player* player = nullptr;
    ASSERT_TRUE(h.RunUntil([&] { return (player = Player::Instance()) != nullptr; }));
    h.Step(2);
    PlayerMovement& movement = *player->playerMovement.Get();
    GameManager::Instance()->StartGame();
    h.Drag({540, 600}, {900, 600}, 20);
    h.ReleaseFinger();
    h.Step(30);
    const float lane = movement.root->localPosition().x;
    ASSERT_GT(lane, 2.f) << "the drag steered right";

    auto& resources = h.engine().Service<data::Resources>();
    const engine::Vector3 at = movement.transform().position();
    h.engine().Instantiate(*resources.LoadTemplate("TrapObstacle"))->transform().SetPosition(at + engine::Vector3(-lane, 0, 4));
    h.RunFor(1.f);
    EXPECT_FALSE(player->IsObstacleHit()) << "the trap on the other side passed by";
    const engine::Vector3 later = movement.transform().position();
    h.engine().Instantiate(*resources.LoadTemplate("TrapObstacle"))->transform().SetPosition(later + engine::Vector3(lane, 0, 4));
    EXPECT_TRUE(h.RunUntil([&] { return player->IsObstacleHit(); }, 60)) << "the trap in the lane knocks back";
}

}  // namespace
