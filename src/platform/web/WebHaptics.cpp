/*
 * Maps each haptic pattern to a fixed list of pulse lengths and hands that list to the page's
 * vibrate function. Play keeps no state.
 */
#include "platform/web/WebHaptics.h"

#include <array>

extern "C" int chamber_web_vibrate(const int* pulses, int count);

namespace platform::web {

namespace {
// Light to heavy by length; outcomes by rhythm (one firm pulse, a double, a long triple).
constexpr std::array<int, 1> kSelection{8};
// Vibrates for 20 ms, rests for 60 and vibrates for 20 again, 100 ms in all.
constexpr std::array<int, 3> kSuccess{20, 60, 20};
constexpr std::array<int, 3> kWarning{30, 80, 30};
constexpr std::array<int, 5> kFailure{40, 60, 40, 60, 40};
constexpr std::array<int, 1> kLight{12};
constexpr std::array<int, 1> kMedium{22};
constexpr std::array<int, 1> kHeavy{35};
}  // namespace

// The spans view constants that last as long as the program, so callers may keep them.
std::span<const int> PulsesOf(engine::HapticPattern pattern) {
    switch (pattern) {
        case engine::HapticPattern::Selection: return kSelection;
        case engine::HapticPattern::Success: return kSuccess;
        case engine::HapticPattern::Warning: return kWarning;
        case engine::HapticPattern::Failure: return kFailure;
        case engine::HapticPattern::LightImpact: return kLight;
        case engine::HapticPattern::MediumImpact: return kMedium;
        case engine::HapticPattern::HeavyImpact: return kHeavy;
    }
    // Reached only by a value outside the listed patterns, which plays as a light impact.
    return kLight;
}

void WebHaptics::Play(engine::HapticPattern pattern, bool) {
    const std::span<const int> pulses = PulsesOf(pattern);
    chamber_web_vibrate(pulses.data(), static_cast<int>(pulses.size()));
}

}  // namespace platform::web
