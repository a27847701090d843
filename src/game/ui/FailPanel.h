#pragma once
// FailPanel: the panel after a loss. Restart plays the fade, whose end plays the same
// level again.
#include "engine/scene/Ref.h"
#include "game/ui/PanelBase.h"

namespace GameAssets::Scripts::UI {

class FailPanel final : public PanelBase {
public:
    FailPanel() : PanelBase(PanelType::Fail) {}

    engine::Ref<tween::TweenAnimation> fadeAnimation;

    // Button.
    void RestartButtonClicked();
    // The end of the fade.
    void OnFadeComplete();

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace GameAssets::Scripts::UI
