/*
 * Fills two tables that let data reach code by string: class names go to the registry passed in,
 * and pairs of class and method name go to the global method registry. The strings are the
 * contract with the data files, so renaming a C++ class or method does not require changing them,
 * while changing a string breaks the data that uses it.
 */
#include "game/ui/RegisterUiTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/LevelTimer.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/PauseOverlay.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SuccessPanel.h"
#include "game/ui/UIManager.h"

void RegisterUiTypes(data::ComponentRegistry& registry) {
    using namespace GameAssets::Scripts::UI;
    registry.Register<PanelBase>("PanelBase");
    registry.Register<UIManager>("UIManager");
    registry.Register<MainMenuPanel>("MainMenuPanel");
    registry.Register<InGamePanel>("InGamePanel");
    registry.Register<SuccessPanel>("SuccessPanel");
    registry.Register<FailPanel>("FailPanel");
    registry.Register<LevelTimer>("LevelTimer");
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<PauseOverlay>("PauseOverlay");

    // Without callers in code: buttons end in these.
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns each lambda into a plain function pointer, which works only while it
    // captures nothing. The parameter type has to be the class named by the first string.
    methods.Add("InGamePanel", "RestartLevel", +[](InGamePanel& p) { p.RestartLevel(); });
    methods.Add("SuccessPanel", "ContinueButtonClicked", +[](SuccessPanel& p) { p.ContinueButtonClicked(); });
    methods.Add("SuccessPanel", "OnFadeComplete", +[](SuccessPanel& p) { p.OnFadeComplete(); });
    methods.Add("FailPanel", "RestartButtonClicked", +[](FailPanel& p) { p.RestartButtonClicked(); });
    methods.Add("FailPanel", "OnFadeComplete", +[](FailPanel& p) { p.OnFadeComplete(); });
    methods.Add("SettingsMenu", "ToggleSound", +[](SettingsMenu& m) { m.ToggleSound(); });
    methods.Add("SettingsMenu", "ToggleHaptic", +[](SettingsMenu& m) { m.ToggleHaptic(); });
    methods.Add("SettingsMenu", "RestartLevel", +[](SettingsMenu& m) { m.RestartLevel(); });
    // Works as a toggle: a button wired to it also closes an open drawer, whereas
    // CloseSettingsPanel only closes.
    methods.Add("SettingsMenu", "OpenSettingsPanel", +[](SettingsMenu& m) { m.OpenSettingsPanel(); });
    // Harmless when nothing is paused, since Resume then returns at once.
    methods.Add("PauseOverlay", "Resume", +[](PauseOverlay& p) { p.Resume(); });
    methods.Add("SettingsMenu", "CloseSettingsPanel", +[](SettingsMenu& m) { m.CloseSettingsPanel(); });
}
