#pragma once
// CurrencyMovementHandler: coin images that fly from where money was collected to the
// balance on screen. maxCoins idle coins are made when the handler is created; a
// request for more coins than are idle flies only the idle ones. Reached through
// Instance() while its scene is loaded.
#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace AppAssets::Scripts {

class CurrencyMovementHandler final : public engine::Component {
public:
    // The handler created last, while it lives; null otherwise.
    static CurrencyMovementHandler* Instance() { return instance_.Get(); }

    const engine::ObjectTemplate* animatedCoinTemplate = nullptr;  // one coin image
    engine::Ref<engine::RectTransform> target;                     // where the coins fly to
    int maxCoins = 100;
    float minAnimDuration = 0.65f;  // seconds
    float maxAnimDuration = 0.65f;  // seconds
    tween::Ease easeType = tween::Ease::InBack;
    float spread = 50;  // horizontal scatter of the start points, in canvas units

    // `amount` flights from collectedCoinPosition (a position in the coins' space).
    void AddCoins(engine::Vector3 collectedCoinPosition, int amount);
    // The same from a point of the 3D world, seen through the main camera (coins under a
    // screen-overlay canvas live in screen pixels).
    void AddCoinsFromWorld(engine::Vector3 worldPosition, int amount);

    std::size_t idleCoins() const { return idle_; }

    void Awake() override;
    // The S key of a hardware keyboard sends KEY_COINS coins from the origin (a designer's
    // check).
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Fly(engine::SceneObject& coin, engine::Vector3 from);
    void Enqueue(engine::SceneObject& coin);
    engine::SceneObject* Dequeue();
    static void Landed(engine::SceneObject& coin);

    static inline engine::Ref<CurrencyMovementHandler> instance_;
    // First in, first out: idle_ coins from head_ on, wrapping round.
    std::vector<engine::Ref<engine::SceneObject>> coinsQueue;
    std::size_t head_ = 0;
    std::size_t idle_ = 0;
    tween::Tween landingPunch_;  // the balance's beat as a coin lands
    engine::Vector3 targetPosition;  // the target's world position at the last flight
};

}  // namespace AppAssets::Scripts
