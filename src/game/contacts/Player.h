#pragma once
// Player: the character's contact sensor. Whatever the character's trigger collider
// meets is recognised by its tag and answered here:
//   "Obstacle"      knock-back: pushed BounceDistance back along world z over
//                   BounceDuration, run and steering paused meanwhile (further obstacles
//                   are ignored until it ends);
//   "FinishObject"  a standing finish object wins the level;
//   "Minigame"      the area's collider goes off (it fires once), its banner drops and
//                   MinigameEnter is raised;
//   "Money"         pays FinishMoneyValue plus the income upgrade, with a floating text;
//   "SpeedObstacle" adds the band's speed while on it; leaving resets the speed;
//   "Finish"        raises ReachedFinish.
// The objects themselves only supply their look and values.
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/player/PlayerMovement.h"
#include "rx/Disposable.h"
#include "tween/Tween.h"

namespace engine {
class Collider;
}

class Player final : public SceneSingleton<Player> {
public:
    static constexpr float MONEY_TEXT_HEIGHT = 4;  // world units above the money item
    static constexpr int COINS_PER_PICKUP = 3;      // coin images flying to the balance

    engine::Ref<PlayerMovement> playerMovement;

    bool IsObstacleHit() const { return isObstacleHit; }

    void ObstacleHit(engine::Collider& other);
    void FinishHit(engine::Collider& other);
    void MinigameHit(engine::Collider& other);
    void OnTakeMoney(engine::Collider& other);
    void SpeedObstacleExit(engine::Collider& other);
    void MinigameExit(engine::Collider& other);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Kept with the movement's copy, which skips its step while it is set.
    void SetObstacleHit(bool hit);

    bool isObstacleHit = false;
    tween::Tween bounceTween_;
    rx::Disposable pauseTimer_;
};
