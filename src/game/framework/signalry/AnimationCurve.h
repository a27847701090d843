#pragma once
// AnimationCurve: a float function of time given by keys, each with a value and the
// slopes on its two sides; between two keys the curve is the cubic Hermite segment
// those four numbers define. Before the first key and after the last it holds the end
// value. An empty curve reads 0.
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace Signalry {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving at the key, value units per time unit
    float outTangent = 0.f;  // slope leaving the key

    void Fields(engine::FieldVisitor& v);
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Keeps the keys sorted by time; returns the key's index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    void Fields(engine::FieldVisitor& v);
    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace Signalry
