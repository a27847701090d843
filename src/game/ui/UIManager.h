#pragma once
// UIManager: shows and hides the four panels in answer to the run's events, which with
// the panels' own buttons drives the visible game loop: main menu and in-game panel
// before the run, the in-game panel alone during it, the success panel one second
// after a win (never once the manager is gone), the fail panel at once after a loss.
// The panels are the PanelBase components under it, inactive ones included, found
// once when it is created.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/ui/PanelBase.h"

namespace GameAssets::Scripts::UI {

class UIManager final : public SceneSingleton<UIManager> {
public:
    static constexpr float SUCCESS_DELAY = 1.f;  // seconds from the win to the success panel

    // Hides every panel, then shows the first of the type.
    void ShowPanel(PanelType type);
    // Shows the first panel of the type and leaves the others as they are.
    void ShowPanelAdditive(PanelType type);
    // The first panel of the type; null when there is none (or it is gone).
    PanelBase* GetPanel(PanelType type) const;
    void HidePanel(PanelType type);
    void HideAllPanels();

    void Awake() override;
    void Start() override;

private:
    struct Entry {
        engine::Ref<PanelBase> panel;
        PanelType type;  // kept, so a panel that is gone is still found as its type
    };

    // The entry of the first panel of the type; null, with an error logged, when there
    // is none.
    const Entry* Find(PanelType type) const;
    void SetActive(PanelType type, bool active);
    void OnGameWon();

    std::vector<Entry> allPanels;
};

}  // namespace GameAssets::Scripts::UI
