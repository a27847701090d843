#pragma once
// InGamePanel: the panel of the run: the level number the player sees and the weapon's
// evolution bar, redrawn whenever the meter grows. The evolution pieces fly towards the
// bar's handle.
#include "engine/scene/Ref.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Slider;
class Transform;
class UiText;
}  // namespace engine

namespace GameAssets::Scripts::UI {

class InGamePanel final : public PanelBase {
public:
    InGamePanel() : PanelBase(PanelType::InGame) {}

    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::Slider> evolveBarFillImage;
    engine::Ref<engine::Transform> evolveBarHandle;

    engine::Transform* EvolveBarHandle() const { return evolveBarHandle.Get(); }

    // Button: plays the same level again.
    void RestartLevel();
    // The bar shows the meter's share of its next threshold.
    void SetEvolveBar();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace GameAssets::Scripts::UI
