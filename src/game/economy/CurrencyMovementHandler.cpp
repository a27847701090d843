#include "game/economy/CurrencyMovementHandler.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tween/TransformTweens.h"

namespace AppAssets::Scripts {

namespace {
constexpr int KEY_COINS = 10;
// The balance's coin gives a small beat as each coin lands on it.
constexpr float LANDING_PUNCH = 0.2f;
constexpr float LANDING_PUNCH_TIME = 0.15f;  // seconds
constexpr int LANDING_PUNCH_VIBRATO = 6;

void RestScale(engine::Transform& t) { t.SetLocalScale(engine::Vector3::one()); }
}  // namespace

void CurrencyMovementHandler::Awake() {
    instance_ = engine::Ref<CurrencyMovementHandler>(this);
    if (target) targetPosition = target->transform().position();
    if (!animatedCoinTemplate || maxCoins <= 0) return;
    coinsQueue.resize(static_cast<std::size_t>(maxCoins));
    for (int i = 0; i < maxCoins; ++i) {
        engine::SceneObject* coin = engine::Instantiate(*animatedCoinTemplate, &transform());
        if (!coin) return;
        coin->SetActive(false);
        Enqueue(*coin);
    }
}

// The queue is a ring over storage sized once, so coins going round it allocate nothing.
void CurrencyMovementHandler::Enqueue(engine::SceneObject& coin) {
    if (idle_ == coinsQueue.size()) return;  // more coins than were made: not one of ours
    coinsQueue[(head_ + idle_) % coinsQueue.size()] = engine::Ref<engine::SceneObject>(&coin);
    ++idle_;
}

engine::SceneObject* CurrencyMovementHandler::Dequeue() {
    // A coin destroyed by someone else is dropped from the queue for good.
    while (idle_ > 0) {
        engine::SceneObject* coin = coinsQueue[head_].Get();
        head_ = (head_ + 1) % coinsQueue.size();
        --idle_;
        if (coin) return coin;
    }
    return nullptr;
}

void CurrencyMovementHandler::Landed(engine::SceneObject& coin) {
    coin.SetActive(false);
    engine::Transform* parent = coin.transform().parent();
    auto* handler = parent ? parent->gameObject().GetComponent<CurrencyMovementHandler>() : nullptr;
    if (!handler) return;
    handler->Enqueue(coin);
    if (engine::RectTransform* t = handler->target.Get()) {
        handler->landingPunch_.Kill(true);
        handler->landingPunch_ = tween::DOPunchScale(t->transform(), engine::Vector3::one() * LANDING_PUNCH,
                                                     LANDING_PUNCH_TIME, LANDING_PUNCH_VIBRATO, 1)
                                     .OnComplete(&RestScale, t->transform());
    }
}

void CurrencyMovementHandler::Update() {
    if (engine::Input::Current().GetKeyDown(engine::KeyCode::S)) AddCoins(engine::Vector3::zero(), KEY_COINS);
}

void CurrencyMovementHandler::AddCoins(engine::Vector3 collectedCoinPosition, int amount) {
    for (int i = 0; i < amount; ++i) {
        engine::SceneObject* coin = Dequeue();
        if (!coin) return;  // all coins are flying
        Fly(*coin, collectedCoinPosition);
    }
}

void CurrencyMovementHandler::AddCoinsFromWorld(engine::Vector3 worldPosition, int amount) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    if (screen.z <= 0) return;  // behind the camera: nothing seen to fly from
    AddCoins({screen.x, screen.y, 0.f}, amount);
}

void CurrencyMovementHandler::Fly(engine::SceneObject& coin, engine::Vector3 from) {
    // The target is read again at every flight: the safe area and the window's size
    // move the balance after the handler was made.
    if (const engine::RectTransform* t = target.Get()) targetPosition = t->transform().position();
    coin.SetActive(true);
    const float r = engine::Random::Range(-spread, spread);
    coin.transform().SetPosition({from.x + r, from.y, from.z});
    const float duration = engine::Random::Range(minAnimDuration, maxAnimDuration);
    // A function and the coin fit the callback's own storage: a flight allocates nothing.
    // The coin finds its way back through its parent, the handler that made it.
    tween::DOMove(coin.transform(), targetPosition, duration).SetEase(easeType).OnComplete(&Landed, coin);
}

void CurrencyMovementHandler::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "animatedCoinTemplate", animatedCoinTemplate);
    engine::Field(v, "target", target);
    engine::Field(v, "maxCoins", maxCoins);
    engine::Field(v, "minAnimDuration", minAnimDuration);
    engine::Field(v, "maxAnimDuration", maxAnimDuration);
    engine::Field(v, "easeType", easeType);
    engine::Field(v, "spread", spread);
}

}  // namespace AppAssets::Scripts
