#pragma once
// EarningsCounter: the win's reward on the success panel. Each time it is enabled, it
// shows "+$0" and the balance before the run, waits `delay` (the panel's header lands
// first), then counts both up over `countDuration` to what the run earned (RunIncome)
// and the balance now, in the game's number format. A run that earned nothing shows
// "+$0" and the balance at once.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class UiText;
}

namespace GameAssets::Scripts {

class EarningsCounter final : public engine::Component {
public:
    engine::Ref<engine::UiText> earnedText;   // "+$12.5"
    engine::Ref<engine::UiText> balanceText;  // "40.5", next to a coin
    float delay = 0.35f;                      // seconds before the count starts
    float countDuration = 0.8f;               // seconds

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Shows `share` (0 to 1) of the way from the start to the end values.
    void Show(float share);

    float earned_ = 0;
    float balance_ = 0;
    tween::Tween count_;
};

}  // namespace GameAssets::Scripts
