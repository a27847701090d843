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
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/contacts/Player.h"
#include "game/services/PoolManager.h"
#include "game/track/ObstacleHitHandler.h"
#include "harness/GameHarness.h"

namespace {

TEST(ShippedContactsTest, TheCharacterSensesWithItsTriggerAndAFinishRowWins) {
    harness::GameHarness h;
    ASSERT_EQ(h.StartShippedGame(), "");
    Player* player = nullptr;
    // The condition also fetches the pointer: it stays null until the loaded scene has created its
    // Player, so nothing below may run earlier.
    ASSERT_TRUE(h.RunUntil([&] { return (player = Player::Instance()) != nullptr; }));
    h.Step(2);
    engine::SceneObject& character = player->gameObject();
    EXPECT_EQ(character.tag(), "Player");
    EXPECT_EQ(player->playerMovement.Get(), character.GetComponent<PlayerMovement>());
    const engine::Collider* trigger = character.GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);

    auto* pools = GameAssets::Scripts::PoolManager::Instance();
    for (const char* pool : {"ObstacleFX", "PlusMoneyFX", "MoneyFX", "DamageFX", "FinishObjectBlowUpFX", "FinishObjectFX"}) {
        SCOPED_TRACE(pool);
        // Taken well below the track, at y = -50, away from the character.
        engine::SceneObject* effect = pools->GetFromPool(pool, {0, -50, 0});
        ASSERT_NE(effect, nullptr);
        // Switched off again so that no effect from this check is still active during the run
        // below.
        effect->SetActive(false);
    }

    int wins = 0;
    EventManager::Instance()->SubscribeEvent(GameEventType::GameWon, [&] { ++wins; });
    engine::SceneObject& row = *h.engine().Instantiate(*h.engine().Service<data::Resources>().LoadTemplate("FinishRow"));
    // Four units ahead along z, the direction of the run, and placed before the start so that the
    // character has to run into it.
    row.transform().SetPosition(character.transform().position() + engine::Vector3(0, 0, 4));
    GameManager::Instance()->StartGame();
    // Tests for exactly one win: if the count went from 0 to 2 between two checks, the condition
    // would never hold and the test would fail.
    ASSERT_TRUE(h.RunUntil([&] { return wins == 1; }, 120));
    // Without its first letter the text fits both "Error" and "error".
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
    // Keeps the highest alpha seen so far, so the check rests on how strong the flash became and
    // not on the alpha of one chosen frame.
    float peak = 0;
    ASSERT_TRUE(h.RunUntil([&] {
        peak = std::max(peak, flash->image->color().a);
        return peak > 0.5f;
    }, 120)) << "the trap's hit flashes";

    // Gives the knock-back a second to pass before the reference speed is taken; otherwise a speed
    // still recovering from the trap could be mistaken for the band's effect.
    h.RunFor(1.f);
    const float forward = movement.currentSpeed;
    engine::SceneObject& band = *h.engine().Instantiate(*resources.LoadTemplate("SpeedBand"));
    // Measured from where the character is now, since it has moved on from the position saved in
    // `at`.
    band.transform().SetPosition(player->transform().position() + engine::Vector3(0, 0, 2));
    ASSERT_TRUE(h.RunUntil([&] { return movement.currentSpeed != forward; }, 120)) << "the band changes the speed";
    EXPECT_FALSE(h.Logged("rror"));
}

}  // namespace
