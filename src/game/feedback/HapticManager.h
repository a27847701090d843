#pragma once
// HapticManager: plays the game's vibrations on the device's haptics. The switch
// ("Haptic" in the save store, 1 = on, default on) is read again at every feedback, so
// turning it off anywhere takes effect at the next one.
#include <string_view>

#include "game/core/SceneSingleton.h"
#include "game/feedback/HapticType.h"

class HapticManager final : public SceneSingleton<HapticManager> {
public:
    static constexpr std::string_view HAPTIC_KEY = "Haptic";

    bool isHapticOn = false;
    int hapticState = 1;  // 1 = on

    // Light (and any unknown type) is a light impact, Medium and Heavy the matching
    // impacts, Success and Failure their patterns; never a plain vibration instead.
    void HapticFeedback(HapticType type);
    // Flips the switch and stores it.
    void ToggleHaptic();

    void OnEnable() override;
};
