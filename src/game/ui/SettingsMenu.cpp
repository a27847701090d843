/*
 * Keeps the menu's own copy of the two switches, read from the preferences at each enable, and
 * mirrors it in pairs of pictures. A toggle tells the matching manager, flips the copy, then
 * redraws and punches the button. The drawer is separate: one flag records whether it is open, and
 * a tween moves the menu's own transform while the root object is switched on or off around the
 * slide.
 */
#include "game/ui/SettingsMenu.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/levels/LevelManager.h"
#include "tween/TransformTweens.h"

namespace GameAssets::Scripts::UI {

void SettingsMenu::OnEnable() {
    // A missing key counts as on; a stored value other than 1 reads as off.
    soundState = engine::Prefs::GetInt(SOUND_KEY, 1) == 1;
    hapticState = engine::Prefs::GetInt(HAPTIC_KEY, 1) == 1;
    ShowState(soundSprites, soundState);
    ShowState(hapticSprites, hapticState);
    // The id check keeps a repeated enable from adding a second listener, which would count each
    // click twice.
    if (engine::Button* button = adminPanelButton.Get(); button && adminListener_ == 0) {
        engine::Ref<SettingsMenu> self(this);
        adminListener_ = button->onClick.AddListener([self] {
            if (SettingsMenu* menu = self.Get()) menu->OnAdminPanelButtonClicked();
        });
    }
}

void SettingsMenu::OnDisable() {
    if (adminListener_ == 0) return;
    if (engine::Button* button = adminPanelButton.Get()) button->onClick.RemoveListener(adminListener_);
    // Cleared even when the button is already gone, so the next enable can listen again.
    adminListener_ = 0;
}

void SettingsMenu::Update() {
    const engine::Input* input = gameObject().engine().FindService<engine::Input>();
    if (input && input->GetKeyDown(engine::KeyCode::Escape)) OpenSettingsPanel();
}

void SettingsMenu::OnAdminPanelButtonClicked() {
    // Clicks 1 to 9 return here; the tenth resets the count and opens the panel, so opening it
    // again takes ten more.
    if (++adminPanelClickCount < ADMIN_PANEL_CLICKS) return;
    adminPanelClickCount = 0;
    if (engine::SceneObject* panel = adminPanel.Get()) panel->SetActive(true);
}

void SettingsMenu::ToggleSound() {
    // Has to come before Toggled, which overwrites the handle: afterwards the old punch could no
    // longer be finished through it.
    soundTween.Complete();
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleSound();
    soundState = !soundState;
    Toggled(soundSprites, soundState, soundTween);
}

void SettingsMenu::ToggleHaptic() {
    hapticTween.Complete();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->ToggleHaptic();
    hapticState = !hapticState;
    Toggled(hapticSprites, hapticState, hapticTween);
}

void SettingsMenu::ShowState(const std::vector<engine::Ref<engine::SceneObject>>& sprites, bool on) {
    // Needs both pictures: with a shorter list nothing is switched, though Toggled can still punch
    // the button through element 0.
    if (sprites.size() < 2) return;
    if (engine::SceneObject* onPicture = sprites[0].Get()) onPicture->SetActive(on);
    if (engine::SceneObject* offPicture = sprites[1].Get()) offPicture->SetActive(!on);
}

void SettingsMenu::Toggled(const std::vector<engine::Ref<engine::SceneObject>>& sprites, bool on,
                           tween::Tween& punch) {
    ShowState(sprites, on);
    // The button is found as the parent of the "on" picture, so that picture must sit directly
    // under the object to be punched. An empty list, a lost picture or one without a parent means
    // no punch.
    engine::SceneObject* onPicture = sprites.empty() ? nullptr : sprites[0].Get();
    engine::Transform* button = onPicture ? onPicture->transform().parent() : nullptr;
    if (!button) return;
    engine::Ref<engine::Transform> punched(button);
    // The punch strength is 0.25 on each axis. At the end the scale is set to exactly one, so
    // rounding left by the tween cannot build up over many toggles; a button whose normal scale is
    // not one would lose it here.
    punch = tween::DOPunchScale(*button, engine::Vector3::one() * PUNCH, PUNCH_TIME, 10, 1.f).OnComplete([punched] {
        if (engine::Transform* b = punched.Get()) b->SetLocalScale(engine::Vector3::one());
    });
}

void SettingsMenu::RestartLevel() {
    if (auto* levels = Level::LevelManager::Instance()) levels->RestartLevel();
}

void SettingsMenu::OpenSettingsPanel() {
    if (toggleSettingsPanel) {
        CloseSettingsPanel();
        return;
    }
    // Set as the slide begins, not when it ends, so a second call during the slide already closes
    // the drawer.
    toggleSettingsPanel = true;
    if (engine::SceneObject* root = settingsRoot.Get()) root->SetActive(true);
    tween::DOLocalMoveY(transform(), OPEN_Y, SLIDE_TIME);
}

void SettingsMenu::CloseSettingsPanel() {
    engine::Ref<engine::SceneObject> root = settingsRoot;
    // The root is hidden only when the slide ends, otherwise the drawer would vanish before
    // moving. The callback holds a reference to the root alone and does not need the menu.
    tween::DOLocalMoveY(transform(), CLOSED_Y, SLIDE_TIME).OnComplete([root] {
        if (engine::SceneObject* r = root.Get()) r->SetActive(false);
    });
    toggleSettingsPanel = false;
}

void SettingsMenu::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "settingsRoot", settingsRoot);
    engine::Field(v, "soundSprites", soundSprites);
    engine::Field(v, "hapticSprites", hapticSprites);
    engine::Field(v, "adminPanelButton", adminPanelButton);
    engine::Field(v, "adminPanel", adminPanel);
}

}  // namespace GameAssets::Scripts::UI
