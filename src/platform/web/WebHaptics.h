#pragma once
// WebHaptics: vibration through the browser's vibrate call, where it has one (phones'
// browsers mostly; desktop ones ignore it). The browser knows only timed pulses, so each
// pattern is played as pulses of its own length and rhythm.
#include <span>

#include "engine/platform/HapticsBackend.h"

namespace platform::web {

// The pattern's pulses in milliseconds: on, off, on ...
std::span<const int> PulsesOf(engine::HapticPattern pattern);

class WebHaptics final : public engine::HapticsBackend {
public:
    // vibrateFallback does not change anything here: pulses are all a browser can play.
    void Play(engine::HapticPattern pattern, bool vibrateFallback) override;
};

}  // namespace platform::web
