/*
 * Sums a per-finger value over the span and divides by the number of fingers; an empty span is
 * answered first, as it would divide by zero.
 */
#include "engine/input/Gesture.h"

#include "engine/input/Input.h"

namespace engine {

Vector2 GetScreenDelta(std::span<const Finger> fingers) {
    if (fingers.empty()) return Vector2::zero();
    Vector2 sum;
    for (const Finger& f : fingers) sum += f.screenDelta();
    return sum / static_cast<float>(fingers.size());
}

// At 400 dpi the factor is 0.5, so an average of 30 pixels becomes 15 units.
Vector2 GetScaledDelta(std::span<const Finger> fingers) { return GetScreenDelta(fingers) * Input::ScalingFactor(); }

Vector2 GetScreenCenter(std::span<const Finger> fingers) {
    if (fingers.empty()) return Vector2::zero();
    Vector2 sum;
    for (const Finger& f : fingers) sum += f.screenPosition;
    return sum / static_cast<float>(fingers.size());
}

}  // namespace engine
