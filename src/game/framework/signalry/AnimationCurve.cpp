/*
 * Keeps keys in time order and evaluates the curve between the two keys around a time. The binary
 * searches in AddKey and Evaluate rely on that order, so the constructor and Fields sort, and
 * AddKey inserts in place.
 */
#include "game/framework/signalry/AnimationCurve.h"

#include <algorithm>

namespace Signalry {

void Keyframe::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "time", time);
    engine::Field(v, "value", value);
    engine::Field(v, "inTangent", inTangent);
    engine::Field(v, "outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The stable sort leaves keys of equal time in the order given.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 10) it is 5.
    const float slope = t1 == t0 ? 0.f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // upper_bound places the new key after those of the same time: adding time 1 to keys at 0, 1,
    // 2 returns index 2.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a time strictly inside the range, so next is neither the first
    // key nor the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    // Cubic Hermite on the unit interval; tangents are scaled from per-time to per-span.
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // For the line from (0, 0) to (2, 10) at time 1, s is 0.5 and the weights are 0.5, 0.125, 0.5
    // and -0.125: 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "keys", keys_);
    // The visitor may have replaced or edited the keys, so the order is restored after every
    // visit.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace Signalry
