#pragma once
// MainMenuPanel: the panel before the run. When the level is ready (LevelLoaded) it
// plays its fade and starts listening for touches; the first touch that does not start
// on the interface starts the run, so touches on its buttons never do. From level 2 on
// it shows the upgrade shop, which slides up into place.
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"
#include "engine/scene/Ref.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Transform;
}

namespace GameAssets::Scripts::UI {

class MainMenuPanel final : public PanelBase {
public:
    static constexpr float UPGRADE_PANEL_START_Y = -1000.f;
    static constexpr float UPGRADE_PANEL_SLIDE_TIME = 0.5f;  // seconds

    MainMenuPanel() : PanelBase(PanelType::Main) {}

    engine::Ref<tween::TweenAnimation> fadeAnimation;
    engine::Ref<engine::Transform> upgradePanel;
    // Fingers that went down on the interface are left out.
    engine::FingerFilter filter{true};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void OnLevelLoaded();
    void OnFingerDown();

    int fingerListener_ = 0;  // the input's listener id, 0 while not listening
    std::vector<engine::Finger> fingers_;
};

}  // namespace GameAssets::Scripts::UI
