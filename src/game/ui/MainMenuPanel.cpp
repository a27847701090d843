/*
 * Awake subscribes to LevelLoaded, whose handler plays the fade and registers a finger-down
 * listener with the input service. Each touch then passes the finger filter and a hit test before
 * it may start the game through GameManager. The listener id ties the steps together: nonzero
 * blocks a second registration, and OnDisable uses it to unregister.
 */
#include "game/ui/MainMenuPanel.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiHitTest.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "tween/TransformTweens.h"

namespace GameAssets::Scripts::UI {

void MainMenuPanel::Awake() {
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(true);
    fingers_.reserve(10);
    if (EventManager* bus = EventManager::Instance()) {
        engine::Ref<MainMenuPanel> self(this);
        bus->SubscribeEvent(GameEventType::LevelLoaded, [self] {
            if (MainMenuPanel* panel = self.Get()) panel->OnLevelLoaded();
        });
    }
}

void MainMenuPanel::Start() {
    engine::Transform* shop = upgradePanel.Get();
    if (!shop) return;
    const auto* levels = Level::LevelManager::Instance();
    // At level 1, or without a level manager, the shop's active state is left as it was; the
    // placing and the slide below run either way.
    if (levels && levels->GetCurrentLevelIndex() > 1) shop->gameObject().SetActive(true);
    engine::Vector3 p = shop->localPosition();
    // Only y changes, so the slide ends at y = 0 with x and z as they were.
    shop->SetLocalPosition({p.x, UPGRADE_PANEL_START_Y, p.z});
    tween::DOLocalMoveY(*shop, 0.f, UPGRADE_PANEL_SLIDE_TIME).SetEase(tween::Ease::OutBack);
}

void MainMenuPanel::OnLevelLoaded() {
    if (auto* fade = fadeAnimation.Get()) fade->DOPlay();
    // Listening ends when the panel is disabled; a panel that is not enabled would never
    // hear that, so it does not start.
    if (fingerListener_ != 0 || !isActiveAndEnabled()) return;
    engine::Ref<MainMenuPanel> self(this);
    fingerListener_ = gameObject().engine().Service<engine::Input>().AddFingerDownListener([self](const engine::Finger&) {
        if (MainMenuPanel* panel = self.Get()) panel->OnFingerDown();
    });
}

void MainMenuPanel::OnFingerDown() {
    filter.GetFingers(gameObject().engine().Service<engine::Input>(), fingers_);
    // The empty test must come first, because front() on an empty vector is undefined. A rejected
    // touch leaves the listener in place, so a later one can still start the run.
    if (fingers_.empty() || engine::UiHitTest::IsOverUi(gameObject().engine(), fingers_.front().screenPosition)) return;
    if (GameManager* game = GameManager::Instance()) game->StartGame();
}

void MainMenuPanel::OnDisable() {
    if (fingerListener_ == 0) return;
    gameObject().engine().Service<engine::Input>().RemoveFingerDownListener(fingerListener_);
    // Zeroing the id lets a later LevelLoaded register again.
    fingerListener_ = 0;
}

void MainMenuPanel::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "fadeAnimation", fadeAnimation);
    engine::Field(v, "upgradePanel", upgradePanel);
}

}  // namespace GameAssets::Scripts::UI
