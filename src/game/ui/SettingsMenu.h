#pragma once
// SettingsMenu: the sliding settings drawer with the sound and vibration switches, a
// restart button and the hidden entrance to the debug panel: ten clicks on an unmarked
// button while the menu stays enabled open it (the count survives closing the drawer,
// not a new menu). A switch shows its "on" picture (element 0) or its "off" picture
// (element 1) and punches the button that holds them.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace GameAssets::Scripts::UI {

class SettingsMenu final : public engine::Component {
public:
    static constexpr std::string_view SOUND_KEY = "Sound";
    static constexpr std::string_view HAPTIC_KEY = "Haptic";
    static constexpr int ADMIN_PANEL_CLICKS = 10;
    static constexpr float OPEN_Y = 0.f;
    static constexpr float CLOSED_Y = 1500.f;
    static constexpr float SLIDE_TIME = 0.25f;  // seconds
    static constexpr float PUNCH = 0.25f;
    static constexpr float PUNCH_TIME = 0.25f;  // seconds

    engine::Ref<engine::SceneObject> settingsRoot;
    std::vector<engine::Ref<engine::SceneObject>> soundSprites;   // [0] on, [1] off
    std::vector<engine::Ref<engine::SceneObject>> hapticSprites;  // [0] on, [1] off
    engine::Ref<engine::Button> adminPanelButton;
    engine::Ref<engine::SceneObject> adminPanel;

    // What the menu shows.
    bool soundState = false;
    bool hapticState = false;
    bool toggleSettingsPanel = false;  // the drawer is open
    int adminPanelClickCount = 0;
    tween::Tween soundTween;
    tween::Tween hapticTween;

    // Buttons.
    void ToggleSound();
    void ToggleHaptic();
    void RestartLevel();
    // Closes the drawer when it is open.
    void OpenSettingsPanel();
    void CloseSettingsPanel();

    void OnEnable() override;
    void OnDisable() override;
    // Escape (a desktop keyboard, a phone's back key) opens and closes the drawer, as its
    // button does.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void OnAdminPanelButtonClicked();
    // Shows the picture of the state and punches the button holding them; a punch still
    // running is finished first, so the button is back at its size.
    static void Toggled(const std::vector<engine::Ref<engine::SceneObject>>& sprites, bool on, tween::Tween& punch);
    static void ShowState(const std::vector<engine::Ref<engine::SceneObject>>& sprites, bool on);

    int adminListener_ = 0;  // the button's listener id, 0 while not counting
};

}  // namespace GameAssets::Scripts::UI
