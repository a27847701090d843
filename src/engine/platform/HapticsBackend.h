#pragma once
// HapticsBackend: what a device's vibration motor can play. A phone build installs one
// that drives the platform's haptics; the desktop has none, so requests are only
// recorded (see Haptics).
#include <array>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// The named patterns a haptics device offers.
enum class HapticPattern : int { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

template <>
struct EnumNames<HapticPattern> {
    static constexpr std::array<std::string_view, 7> names{"Selection",   "Success",      "Warning",    "Failure",
                                                           "LightImpact", "MediumImpact", "HeavyImpact"};
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // vibrateFallback: on hardware without the pattern, fall back to a plain vibration.
    virtual void Play(HapticPattern pattern, bool vibrateFallback) = 0;
};

}  // namespace engine
