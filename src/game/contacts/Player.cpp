/*
 * Answers the character's trigger contacts by tag, handing the collider to handlers that return at
 * once when the tag is not theirs. Effects, sounds, money and events go through shared instances,
 * many of them skipped when absent, while PlayerMovement holds the speed and a copy of the
 * knock-back flag. A knock-back outlasts the contact: ObstacleHit sets the flag, and the tween's
 * end and a later timer clear it.
 */
#include "game/contacts/Player.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/contacts/TrackContacts.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyMovementHandler.h"
#include "game/economy/MoneyParticle.h"
#include "game/feedback/AudioManager.h"
#include "game/finish/FinishObject.h"
#include "game/feedback/HapticManager.h"
#include "game/minigame/MinigameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerStats.h"
#include "game/services/PoolManager.h"
#include "game/services/VFXManager.h"
#include "rx/FrameScheduler.h"
#include "tween/TransformTweens.h"

using GameAssets::Scripts::Currency;
using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::PoolManager;

// Writes both copies of the flag, so that the sensor's own test and the movement's pause agree;
// setting one alone would let them drift apart.
void Player::SetObstacleHit(bool hit) {
    isObstacleHit = hit;
    if (PlayerMovement* movement = playerMovement.Get()) movement->isObstacleHit = hit;
}

void Player::OnTriggerEnter(engine::Collider& other) {
    ObstacleHit(other);
    FinishHit(other);
    MinigameHit(other);
    OnTakeMoney(other);
    if (other.CompareTag("SpeedObstacle")) {
        // Added to the current speed, so 8 on a band of 3 gives 11; with the track's own lookup,
        // an object without a SpeedObstacle adds 0. Leaving does not subtract the amount but calls
        // ResetSpeed.
        if (PlayerMovement* movement = playerMovement.Get()) movement->currentSpeed += TrackContacts::SpeedOf(other.gameObject());
    }
    if (other.CompareTag("Finish")) {
        if (EventManager* bus = EventManager::Instance()) bus->RaiseEvent(GameEventType::ReachedFinish);
    }
}

void Player::OnTriggerExit(engine::Collider& other) {
    MinigameExit(other);
    SpeedObstacleExit(other);
}

void Player::ObstacleHit(engine::Collider& other) {
    if (!other.CompareTag("Obstacle") || isObstacleHit) return;
    const GameConfig& config = *GameConfig::Instance();
    TrackContacts::FlashObstacleHit();
    if (PoolManager* pools = PoolManager::Instance()) pools->GetFromPool("ObstacleFX", other.transform().position());

    // Weak, because the tween and timer callbacks run later, when this component may be gone; they
    // then do nothing.
    const engine::Ref<Player> self(this);
    // The push moves the runner, which may be a parent of this sensor: the sensor rides
    // the lane that steering moves, so the lane decides what the character touches.
    PlayerMovement* movement = playerMovement.Get();
    engine::Transform& runner = movement ? movement->transform() : transform();
    // The end point is fixed now, from the runner's present position: at z 50 with a
    // BounceDistance of 5 it is pushed to z 45, whichever way it faces.
    const engine::Vector3 back = runner.position() + engine::Vector3(0, 0, -1) * config.BounceDistance;
    bounceTween_ = tween::DOMove(runner, back, config.BounceDuration).OnComplete([self] {
        if (Player* p = self.Get()) p->SetObstacleHit(false);
    });
    // A second clear a little after the push, bound to this component so it is dropped
    // with the character. The timer of an earlier knock-back is dropped too: left running,
    // it would end this one's pause while the push is still under way.
    pauseTimer_.Dispose();
    pauseTimer_ = rx::Timer(config.BounceDuration + config.ObstaclePauseDuration).Subscribe([self](long) {
        if (Player* p = self.Get()) p->SetObstacleHit(false);
    });
    pauseTimer_.AddTo(*this);
    SetObstacleHit(true);
}

void Player::FinishHit(engine::Collider& other) {
    if (!other.CompareTag("FinishObject")) return;
    // The parent of the touched object is taken as its row; without a parent the row display is
    // skipped, and WinGame is still called.
    if (engine::Transform* row = other.transform().parent()) FinishObject::ShowReachedRow(*row);
    if (GameManager* game = GameManager::Instance()) game->WinGame();
}

void Player::MinigameHit(engine::Collider& other) {
    if (!other.CompareTag("Minigame")) return;
    // Switched off before the event goes out, so subscribers already find the area spent.
    other.SetEnabled(false);
    if (MinigameManager* minigames = MinigameManager::Instance()) minigames->CloseBanner();
    if (EventManager* bus = EventManager::Instance()) bus->RaiseEvent(GameEventType::MinigameEnter);
}

void Player::OnTakeMoney(engine::Collider& other) {
    if (!other.CompareTag("Money")) return;
    PlayerStats* stats = PlayerStats::Instance();
    // One sum serves the floating text and the balance: a FinishMoneyValue of 10 and an income of
    // 2.5 give 12.5, or 10 without PlayerStats.
    const float amount = GameConfig::Instance()->FinishMoneyValue + (stats ? stats->GetTotalIncome() : 0.f);
    engine::SceneObject& item = other.gameObject();
    const engine::Vector3 at = item.transform().position();

    PoolManager* pools = PoolManager::Instance();
    engine::SceneObject* text = pools ? pools->GetFromPool("PlusMoneyFX", at + engine::Vector3(0, MONEY_TEXT_HEIGHT, 0)) : nullptr;
    if (MoneyParticle* particle = text ? text->GetComponent<MoneyParticle>() : nullptr) particle->SetMoneyText(amount);
    // Pays the full sum at once; the number of coins sent next is fixed, whatever the amount.
    Currency::Instance()->AddCurrency(amount);
    if (auto* coins = AppAssets::Scripts::CurrencyMovementHandler::Instance()) coins->AddCoinsFromWorld(at, COINS_PER_PICKUP);
    item.SetActive(false);
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::Money, at);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Light);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(Audio::Money, at);
}

void Player::SpeedObstacleExit(engine::Collider& other) {
    if (!other.CompareTag("SpeedObstacle")) return;
    if (PlayerMovement* movement = playerMovement.Get()) movement->ResetSpeed();
}

// Leaving a minigame area changes nothing: it has fired already, and its collider is off.
void Player::MinigameExit(engine::Collider&) {}

// The knock-back flag is run-time state.
void Player::Fields(engine::FieldVisitor& v) { engine::Field(v, "playerMovement", playerMovement); }
