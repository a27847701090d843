#pragma once
// Gesture: what a set of fingers did this frame, averaged over the set.
#include <span>

#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"

namespace engine {

// Average movement since the last frame in pixels; zero for no fingers.
Vector2 GetScreenDelta(std::span<const Finger> fingers);
// The same in density-independent units (times Input::ScalingFactor()), so a drag of the
// same physical length moves as far on any screen.
Vector2 GetScaledDelta(std::span<const Finger> fingers);
// Average position in pixels; zero for no fingers.
Vector2 GetScreenCenter(std::span<const Finger> fingers);

}  // namespace engine
