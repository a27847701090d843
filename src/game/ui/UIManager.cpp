/*
 * Collects the panels below it into a list once, then shows them by switching their objects on and
 * off. Start sets the opening view, and bus events change it later: start and loss go straight to
 * ShowPanel, while a win first passes through a timer. The list order decides which panel answers
 * for a type, so a second panel of the same type is hidden with the rest but not shown from here.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EventManager.h"
#include "rx/FrameScheduler.h"

namespace GameAssets::Scripts::UI {

void UIManager::Awake() {
    ReserveWatchers(1);  // the success panel's timer, bound at the win
    std::vector<PanelBase*> found;
    gameObject().GetComponentsInChildren<PanelBase>(found, true);
    allPanels.reserve(found.size());
    for (PanelBase* panel : found) allPanels.push_back(Entry{engine::Ref<PanelBase>(panel), panel->Type()});

    EventManager* bus = EventManager::Instance();
    // The panels are already collected at this point, so without a bus direct calls still work;
    // only the reactions to events are absent.
    if (!bus) return;
    engine::Ref<UIManager> self(this);
    bus->SubscribeEvent(GameEventType::GameStart, [self] {
        if (UIManager* m = self.Get()) m->ShowPanel(PanelType::InGame);
    });
    bus->SubscribeEvent(GameEventType::GameWon, [self] {
        if (UIManager* m = self.Get()) m->OnGameWon();
    });
    bus->SubscribeEvent(GameEventType::GameLost, [self] {
        if (UIManager* m = self.Get()) m->ShowPanel(PanelType::Fail);
    });
}

void UIManager::Start() {
    // Must come first: ShowPanel hides all panels, so in the reverse order the in-game panel would
    // be switched off again.
    ShowPanel(PanelType::Main);
    ShowPanelAdditive(PanelType::InGame);
}

void UIManager::OnGameWon() {
    engine::Ref<UIManager> self(this);
    // Bound to the enabled state: if the manager is disabled within the second after the win, the
    // success panel does not appear.
    rx::Timer(SUCCESS_DELAY).TakeUntilDisable(*this).Subscribe([self] {
        if (UIManager* m = self.Get()) m->ShowPanel(PanelType::Success);
    });
}

// The result points into allPanels and stays valid only while that list is not changed; Awake
// alone fills it.
const UIManager::Entry* UIManager::Find(PanelType type) const {
    for (const Entry& entry : allPanels)
        if (entry.type == type) return &entry;
    const auto& names = engine::EnumNames<PanelType>::names;
    const auto index = static_cast<std::size_t>(type);
    // The bounds check covers a number cast to the enum: 1 is logged as "InGame", but 7 has no
    // name and is logged as "7".
    engine::Log::Error("UIManager: no panel of type " +
                       (index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(type))));
    return nullptr;
}

void UIManager::SetActive(PanelType type, bool active) {
    const Entry* entry = Find(type);
    if (!entry) return;
    if (PanelBase* panel = entry->panel.Get()) panel->gameObject().SetActive(active);
}

void UIManager::ShowPanel(PanelType type) {
    // Hiding comes before the lookup, so a type without a panel leaves the screen with none. A
    // panel of the type that is already showing is switched off and on again.
    HideAllPanels();
    SetActive(type, true);
}

void UIManager::ShowPanelAdditive(PanelType type) {
    const Entry* entry = Find(type);
    if (!entry) return;
    PanelBase* panel = entry->panel.Get();
    // Unlike SetActive, which passes over a destroyed panel silently, this logs it.
    if (!panel) {
        engine::Log::Error("Panel not found");
        return;
    }
    panel->gameObject().SetActive(true);
}

PanelBase* UIManager::GetPanel(PanelType type) const {
    // Searches by itself instead of through Find, so asking for an absent type logs no error.
    for (const Entry& entry : allPanels)
        if (entry.type == type) return entry.panel.Get();
    return nullptr;
}

void UIManager::HidePanel(PanelType type) { SetActive(type, false); }

void UIManager::HideAllPanels() {
    for (const Entry& entry : allPanels)
        if (PanelBase* panel = entry.panel.Get()) panel->gameObject().SetActive(false);
}

}  // namespace GameAssets::Scripts::UI
