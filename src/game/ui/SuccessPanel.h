#pragma once
// SuccessPanel: the panel after a win. Each time it shows, its header slides in from
// x = HEADER_START_X to where it stands, then bounces while the level-completed text
// grows in. Continue asks for an interstitial advert (without waiting for it) and plays the
// fade, whose end loads the next level.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Transform;
}

namespace GameAssets::Scripts::UI {

class SuccessPanel final : public PanelBase {
public:
    static constexpr float HEADER_START_X = -2000.f;
    static constexpr float HEADER_SLIDE_TIME = 0.35f;  // seconds
    static constexpr float HEADER_PUNCH = 0.1f;
    static constexpr float BOUNCE_TIME = 0.25f;  // seconds, the punch and the text's growth

    SuccessPanel() : PanelBase(PanelType::Success) {}

    engine::Ref<tween::TweenAnimation> fadeAnimation;
    engine::Ref<engine::Transform> levelCompletedText;
    engine::Ref<engine::Transform> headerContainer;
    // Where the header stands, read each time the panel shows.
    engine::Vector3 headerContainerDefaultPos;

    // Button.
    void ContinueButtonClicked();
    // The end of the fade.
    void OnFadeComplete();

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace GameAssets::Scripts::UI
