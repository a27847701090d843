// One level of the shipped game as a player meets it, with a real save folder and real
// input: a tap off the interface starts the run, a drag steers the running character, the
// loader fires, a win shows the success panel, its continue button plays the next level,
// and money, upgrades and the developer record survive into it. A bullet-count purchase
// on the next level's menu puts one more bullet on the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Animator.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiText.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency.h"
#include "game/levels/LevelManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerStats.h"
#include "game/player/UpgradePart.h"
#include "game/ui/UiTestSupport.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/PlayerShootHandler.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::Currency;
using GameAssets::Scripts::Level::LevelManager;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RunScenarioTest, ATapStartsTheRunADragSteersAWinLeadsToTheNextLevelWithProgressKept) {
    support::TempFolder save("chamber-run-scenario");
    std::string bulletCountKey;
    {
        uitest::ShippedGame g(save.root());
        ASSERT_EQ(g.startError, "");
        ASSERT_TRUE(g.WaitForLevel());
        EXPECT_EQ(g.Showing(), "1100") << "main menu and in-game panel before the run";

        // A finger down off the interface starts the run; held and dragged, it steers.
        PlayerMovement* movement = g.h.engine().FindObjectOfType<PlayerMovement>();
        GunManager* gun = GunManager::Instance();
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(gun, nullptr);
        const engine::Animator& shots = *PlayerShootHandler::Instance()->animator.Get();
        const int shotsBefore = shots.playCount();
        const engine::Vector3 start = movement->transform().position();
        const float laneBefore = movement->root->localPosition().x;
        g.h.PressFinger({540, 600});
        g.h.Step();
        EXPECT_EQ(g.Raised(GameEventType::GameStart), 1);
        EXPECT_EQ(g.Showing(), "0100") << "the in-game panel alone during the run";
        for (int i = 1; i <= 30; ++i) {
            g.h.MoveFinger({540.f + 8.f * static_cast<float>(i), 600});
            g.h.Step();
        }
        g.h.ReleaseFinger();
        g.h.RunFor(10);
        EXPECT_GT(movement->transform().position().z, start.z + 5.f) << "the character runs forward";
        EXPECT_GT(movement->root->localPosition().x, laneBefore + 0.5f) << "a drag to the right steers right";
        EXPECT_GT(shots.playCount() - shotsBefore, 5) << "the loader turns and fires";

        // A win: the success panel after its second, then continue plays level 2.
        Currency::Instance()->AddCurrency(40);
        GameManager::Instance()->WinGame();
        g.h.RunFor(0.9f);
        EXPECT_EQ(g.Showing()[2], '0') << "not before its delay";
        g.h.RunFor(0.2f);
        EXPECT_EQ(g.Showing(), "0010");
        g.TapAt(g.ScreenPoint("UIManager/Success/ContinueButton"));
        ASSERT_TRUE(g.WaitForLevel(2));
        EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 2) << "the build position of Level2";
        const engine::SceneObject* levelText = g.Find("UIManager/InGame/LevelText");
        ASSERT_NE(levelText, nullptr);
        EXPECT_EQ(levelText->GetComponent<engine::UiText>()->text(), "Level 2");

        // On the next level's menu a bullet-count purchase adds one loader bullet.
        g.h.RunFor(0.1f);
        GunManager* nextGun = GunManager::Instance();
        UpgradePart* bulletCount = PlayerStats::Instance()->BulletCount;
        ASSERT_NE(nextGun, nullptr);
        ASSERT_NE(bulletCount, nullptr);
        const std::size_t bulletsBefore = nextGun->pathBullets.size();
        const int levelBefore = bulletCount->CurrentLevel();
        bulletCountKey = bulletCount->saveKey + "level";
        ASSERT_TRUE(bulletCount->IsAvailable()) << "the win's money pays for it";
        bulletCount->Upgrade();
        g.h.Step();
        EXPECT_EQ(nextGun->pathBullets.size(), bulletsBefore + 1);
        EXPECT_EQ(bulletCount->CurrentLevel(), levelBefore + 1);
    }

    // What the save holds after the run, read as the next start reads it.
    auto store = engine::KeyValueStore::Open(std::filesystem::path(save.root()) / engine::KeyValueStore::kFileName);
    EXPECT_EQ(store->GetInt("level", -1), 1);
    EXPECT_GT(store->GetFloat("currency", 0.f), 0.f);
    EXPECT_GE(store->GetInt(bulletCountKey, 0), 2);

    const std::string record = ReadAll(save.root() + "/analytics.jsonl");
    EXPECT_NE(record.find(R"({"kind":"levelStarted","level":1,)"), std::string::npos) << record;
    EXPECT_NE(record.find(R"({"kind":"levelCompleted","level":1,)"), std::string::npos) << record;
}

}  // namespace
