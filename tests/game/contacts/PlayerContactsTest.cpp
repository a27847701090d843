/*
 * Runs a character into tagged trigger volumes and rows of finish objects and checks what each
 * contact causes: a knock-back, a speed change, a minigame, the finish event, a win or money. The
 * fixture builds the character on top of FinishScene, subscribes counters to the event bus and
 * sets two static hooks of TrackContacts. After StartGame the character runs forward along z by
 * itself, so a test places something ahead of it and steps until the reaction shows.
 */
#include "game/contacts/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextLabel.h"
#include "game/contacts/TrackContacts.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency.h"
#include "game/finish/FinishTestSupport.h"
#include "game/finish/Money.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"
#include "game/player/PlayerMovement.h"

namespace finishtest {
namespace {

using GameAssets::Scripts::Currency;

// A speed band's value, as the track's band supplies it.
class FakeBand final : public engine::Component {
public:
    // Added to the character's current speed while it is on the band; a negative value slows it.
    float speed = 0;
};

// What the obstacle flash saw: the character's z at each flash.
std::vector<float> flashes;
// Set by the fixture to the character's transform. The flash hook is a plain function pointer that
// cannot capture the fixture, so what it reads and writes lives at namespace scope.
engine::Ref<engine::Transform> flashed;

class PlayerContactsTest : public ::testing::Test, protected FinishScene {
protected:
    PlayerContactsTest() {
        flashes.clear();
        // Recording z at the flash gives the place of the hit, from which the tests measure the
        // push of 3 units.
        TrackContacts::SetObstacleFlash(+[] { flashes.push_back(flashed ? flashed->position().z : 0.f); });
        TrackContacts::SetBandSpeed(+[](const engine::SceneObject& band) {
            const FakeBand* b = band.GetComponent<FakeBand>();
            return b ? b->speed : 0.f;
        });
        engine::SceneObject& character = scene.CreateObject("Player");
        character.SetTag("Player");
        // Steering shifts this child sideways while the character object itself moves forward, so
        // sideways movement is read from lane and progress from the character.
        lane = &scene.CreateObject("Model", &character.transform()).transform();
        body = &scene.CreateObject("Body", lane).transform();
        auto& trigger = character.AddComponent<engine::CapsuleCollider>();
        trigger.isTrigger = true;
        trigger.center = {0, 1, 0};
        movement = &character.AddComponent<PlayerMovement>();
        movement->root = lane;
        movement->model = body;
        player = &character.AddComponent<Player>();
        player->playerMovement = movement;
        flashed = &character.transform();
        bus->SubscribeEvent(GameEventType::GameWon, [this] { ++wins; });
        bus->SubscribeEvent(GameEventType::MinigameEnter, [this] { ++minigameEnters; });
        bus->SubscribeEvent(GameEventType::ReachedFinish, [this] { ++finishes; });
        h.Step();
        GameManager::Instance()->StartGame();
    }
    ~PlayerContactsTest() override {
        // The hooks are static and would otherwise carry over into later tests.
        TrackContacts::SetObstacleFlash(nullptr);
        TrackContacts::SetBandSpeed(nullptr);
    }

    // A trigger volume across the track at z, `depth` long.
    engine::SceneObject& Volume(const char* tag, float z, float depth = 0.5f) {
        engine::SceneObject& o = scene.CreateObject(tag);
        o.SetTag(tag);
        o.transform().SetPosition({0, 0, z});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // Shifting the centre by half the depth makes the volume start at z: a depth of 4 at z =
        // 10 covers 10 to 14.
        box.center = {0, 1, depth / 2};
        box.size = {6, 2, depth};
        return o;
    }
    float Ahead() const { return player->transform().position().z; }

    engine::Transform* lane = nullptr;
    engine::Transform* body = nullptr;
    PlayerMovement* movement = nullptr;
    Player* player = nullptr;
    int wins = 0, minigameEnters = 0, finishes = 0;
};

TEST_F(PlayerContactsTest, AnObstacleKnocksTheCharacterBackWithRunAndSteeringPaused) {
    engine::SceneObject& obstacle = Volume("Obstacle", 3);
    h.PressFinger({300, 800});
    ASSERT_TRUE(h.RunUntil([&] { return player->IsObstacleHit(); }, 60));
    ASSERT_EQ(flashes.size(), 1u);
    const float hitAt = flashes[0];
    EXPECT_TRUE(movement->isObstacleHit);
    EXPECT_EQ(obstacles, std::vector<Vector3>{obstacle.transform().position()});

    // Dragging during the push moves nothing sideways; the push ends 3 units back after
    // 0.5 s, and the run resumes from there.
    int frames = 1;
    engine::Vector2 finger{300, 800};
    // frames starts at 1 for the step in which the hit was seen. The cap keeps a push that never
    // ends from hanging the test: 60 frames would be 1 s and fail the 0.5 s check.
    while (player->IsObstacleHit() && frames < 60) {
        finger.x += 20;
        h.MoveFinger(finger);
        h.Step();
        ++frames;
        EXPECT_EQ(lane->localPosition().x, 0);
    }
    EXPECT_NEAR(frames / 60.f, 0.5f, 1.5f / 60.f);
    EXPECT_FALSE(movement->isObstacleHit);
    EXPECT_FLOAT_EQ(Ahead(), hitAt - 3);
    finger.x += 20;
    h.MoveFinger(finger);
    h.Step(2);
    EXPECT_GT(Ahead(), hitAt - 3);
    EXPECT_GT(lane->localPosition().x, 0);
}

TEST_F(PlayerContactsTest, ASecondObstacleWithinThePushIsIgnored) {
    Volume("Obstacle", 3);
    engine::SceneObject& second = Volume("Obstacle", 50);
    ASSERT_TRUE(h.RunUntil([&] { return player->IsObstacleHit(); }, 60));
    const float hitAt = flashes.at(0);
    h.Step(5);
    // A mover brings the second obstacle onto the character mid-push.
    second.transform().SetPosition({0, 0, Ahead() - 0.2f});
    ASSERT_TRUE(h.RunUntil([&] { return !player->IsObstacleHit(); }, 60));
    // One flash, one recorded obstacle and an end point 3 units behind the first hit show that the
    // second contact neither restarted nor lengthened the push.
    EXPECT_EQ(flashes.size(), 1u);
    EXPECT_EQ(obstacles.size(), 1u);
    EXPECT_FLOAT_EQ(Ahead(), hitAt - 3);
}

TEST_F(PlayerContactsTest, AKnockBackRightAfterAnotherKeepsItsWholePause) {
    Volume("Obstacle", 3);
    engine::SceneObject& second = Volume("Obstacle", 50);
    ASSERT_TRUE(h.RunUntil([&] { return player->IsObstacleHit(); }, 60));
    ASSERT_TRUE(h.RunUntil([&] { return !player->IsObstacleHit(); }, 60));
    // Hit again before the first knock-back's 0.6 s timer is due.
    second.transform().SetPosition({0, 0, Ahead() - 0.2f});
    ASSERT_TRUE(h.RunUntil([&] { return player->IsObstacleHit(); }, 3));
    ASSERT_EQ(flashes.size(), 2u);
    // 0.3 s into the second push the first one's 0.6 s timer has run out, so the next check fails
    // if that timer ends a push it did not start.
    h.RunFor(0.3f);
    EXPECT_TRUE(player->IsObstacleHit());
    EXPECT_TRUE(h.RunUntil([&] { return !player->IsObstacleHit(); }, 20));
    EXPECT_FLOAT_EQ(Ahead(), flashes[1] - 3);
}

TEST_F(PlayerContactsTest, ASpeedBandAddsItsSpeedWhileOnItAndLeavingResetsToTheForwardSpeed) {
    struct Case {
        float before, band, on;
    };
    // The third case starts at 12: the band gives 12 + 4 = 16, and the speed after leaving is
    // compared with the config's ForwardSpeed, not with the 12 it had before.
    for (const Case& c : {Case{10, 4, 14}, Case{10, -3, 7}, Case{12, 4, 16}}) {
        SCOPED_TRACE("band " + std::to_string(c.band) + " from " + std::to_string(c.before));
        engine::SceneObject& band = Volume("SpeedObstacle", Ahead() + 2, 4);
        band.AddComponent<FakeBand>().speed = c.band;
        // Lies 1 unit ahead, before the band at 2, so a reaction to it would show up first.
        Volume("Untagged", Ahead() + 1, 0.5f);  // no reaction
        movement->currentSpeed = c.before;
        ASSERT_TRUE(h.RunUntil([&] { return movement->currentSpeed != c.before; }, 60));
        EXPECT_EQ(movement->currentSpeed, c.on);
        ASSERT_TRUE(h.RunUntil([&] { return movement->currentSpeed != c.on; }, 120));
        EXPECT_EQ(movement->currentSpeed, config->ForwardSpeed);
        band.SetActive(false);
    }
    EXPECT_TRUE(flashes.empty());
    EXPECT_EQ(wins + minigameEnters + finishes, 0);
}

TEST_F(PlayerContactsTest, AMinigameAreaFiresOnceEvenWhenEnteredAgain) {
    engine::SceneObject& stand = Volume("Minigame", 3, 2);
    MiniGameArea& area = stand.AddComponent<MiniGameArea>();
    area.minigameBanner = &scene.CreateObject("Banner", &stand.transform()).transform();
    area.minigameBanner->SetLocalPosition({0, 5, 0});
    engine::SceneObject& managerObject = scene.CreateObject("Minigames");
    managerObject.AddComponent<MinigameManager>().minigames.emplace_back(&area);

    ASSERT_TRUE(h.RunUntil([&] { return minigameEnters == 1; }, 60));
    // The first entry turns the stand's collider off, so a second pass has no trigger to touch.
    EXPECT_FALSE(stand.GetComponent<engine::BoxCollider>()->enabled());
    h.RunFor(0.3f);
    // The stand is at height 0, so the banner's world height goes from 5 down by 7 to -2.
    EXPECT_NEAR(area.minigameBanner->position().y, 5 - 7, 1e-4f);
    // Back out and in again, and through.
    player->transform().SetPosition({0, 0, 0});
    h.RunFor(1);
    EXPECT_EQ(minigameEnters, 1);
}

TEST_F(PlayerContactsTest, TheFinishLineRaisesReachedFinish) {
    Volume("Finish", 2);
    ASSERT_TRUE(h.RunUntil([&] { return finishes == 1; }, 60));
    h.RunFor(0.5f);
    // Crossing the line counts once and is not itself a win.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(PlayerContactsTest, RunningIntoAStandingFinishObjectWinsOnce) {
    engine::Transform& row = Row(4, {50, 50, 50, 50, 50});
    engine::Transform& second = Row(5.5f);
    ASSERT_TRUE(h.RunUntil([&] { return wins == 1; }, 60));
    EXPECT_TRUE(GameManager::Instance()->IsGameEnded());
    EXPECT_TRUE(Hexagon(row, 2).gameObject().activeSelf());
    // The run has stopped; touching another standing object changes nothing.
    player->transform().SetPosition(Hexagon(second, 2).transform().position());
    h.RunFor(0.2f);
    EXPECT_EQ(wins, 1);
}

TEST_F(PlayerContactsTest, ABlownUpFinishObjectIsNoWinAndItsMoneyPaysFinishMoneyPlusIncome) {
    engine::Transform& row = Row(6, {10, 10, 10, 10, 10});
    h.Step();
    FinishObject& middle = Hexagon(row, 2);
    Money& money = *middle.money.Get();
    // Read before the shot, so the difference checked below is the whole payment.
    const float balance = Currency::Instance()->CurrentCurrency();
    FireAt(middle, 5);
    ASSERT_TRUE(h.RunUntil([&] { return !middle.gameObject().activeSelf(); }, 30));
    h.RunFor(0.4f);  // the money lands
    // Taken before the pickup, since the recorded money position and the text are checked against
    // the place where it lay.
    const Vector3 landed = money.transform().position();

    ASSERT_TRUE(h.RunUntil([&] { return !money.gameObject().activeSelf(); }, 120));
    EXPECT_FLOAT_EQ(Currency::Instance()->CurrentCurrency(), balance + 1.9f);
    EXPECT_EQ(moneys, std::vector<Vector3>{landed});
    engine::SceneObject* text = nullptr;
    for (const auto& member : pools->pooledItems()[1])
        if (member->activeSelf()) text = member.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform().position(), landed + Vector3(0, 4, 0));
    EXPECT_EQ(text->GetComponentInChildren<engine::TextLabel>()->text(), "$1.9");

    h.RunFor(1);
    // The row stood at 6, so beyond 8 the character has gone through the gap left by the middle
    // object.
    EXPECT_GT(Ahead(), 8);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(GameManager::Instance()->IsGameEnded());
}

}  // namespace
}  // namespace finishtest
