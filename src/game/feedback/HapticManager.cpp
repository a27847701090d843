/*
 * Maps the game's vibration types to engine haptic patterns and plays them behind a stored switch.
 * OnEnable loads the switch into hapticState, which ToggleHaptic flips and writes back;
 * HapticFeedback asks the store itself before each play.
 */
#include "game/feedback/HapticManager.h"

#include "engine/services/Haptics.h"
#include "engine/storage/Prefs.h"

namespace {

engine::HapticPattern PatternOf(HapticType type) {
    switch (type) {
        case HapticType::Medium: return engine::HapticPattern::MediumImpact;
        case HapticType::Heavy: return engine::HapticPattern::HeavyImpact;
        case HapticType::Success: return engine::HapticPattern::Success;
        case HapticType::Failure: return engine::HapticPattern::Failure;
        // Light leaves the switch to share the return below with values outside the enum.
        case HapticType::Light: break;
    }
    return engine::HapticPattern::LightImpact;
}

}  // namespace

void HapticManager::OnEnable() {
    hapticState = engine::Prefs::GetInt(HAPTIC_KEY, 1);
    isHapticOn = hapticState == 1;
}

void HapticManager::HapticFeedback(HapticType type) {
    isHapticOn = engine::Prefs::GetInt(HAPTIC_KEY, 1) == 1;
    if (!isHapticOn) return;
    gameObject().engine().Service<engine::Haptics>().Play(PatternOf(type), false);
}

void HapticManager::ToggleHaptic() {
    hapticState = hapticState == 1 ? 0 : 1;
    isHapticOn = hapticState == 1;
    engine::Prefs::SetInt(HAPTIC_KEY, hapticState);
}
