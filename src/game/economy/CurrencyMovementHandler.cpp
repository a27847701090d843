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
}

void CurrencyMovementHandler::Awake() {
    instance_ = engine::Ref<CurrencyMovementHandler>(this);
    if (target) targetPosition = target->transform().position();
    if (!animatedCoinTemplate) return;
    for (int i = 0; i < maxCoins; ++i) {
        engine::SceneObject* coin = engine::Instantiate(*animatedCoinTemplate, &transform());
        if (!coin) return;
        coin->SetActive(false);
        coinsQueue.emplace_back(coin);
    }
}

void CurrencyMovementHandler::Update() {
    if (engine::Input::Current().GetKeyDown(engine::KeyCode::S)) AddCoins(engine::Vector3::zero(), KEY_COINS);
}

void CurrencyMovementHandler::AddCoins(engine::Vector3 collectedCoinPosition, int amount) {
    for (int i = 0; i < amount; ++i) {
        // A coin destroyed by someone else is dropped from the queue for good.
        engine::SceneObject* coin = nullptr;
        while (!coin && !coinsQueue.empty()) {
            coin = coinsQueue.front().Get();
            coinsQueue.pop_front();
        }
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
    engine::Ref<CurrencyMovementHandler> self(this);
    engine::Ref<engine::SceneObject> flying(&coin);
    tween::DOMove(coin.transform(), targetPosition, duration).SetEase(easeType).OnComplete([self, flying] {
        engine::SceneObject* landed = flying.Get();
        CurrencyMovementHandler* handler = self.Get();
        if (!landed || !handler) return;
        landed->SetActive(false);
        handler->coinsQueue.push_back(flying);
    });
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
