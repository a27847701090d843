#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 8000));
    lookAhead_ = std::clamp(static_cast<int>(std::lround(kLookAheadSeconds * rate)), 1, kMaxLookAhead);
    releaseCoefficient_ = 1.f - std::exp(-1.f / (kReleaseSeconds * rate));
    required_.fill(1.f);
    smoothed_.fill(1.f);
    smoothedSum_ = lookAhead_;
}

// A frame leaves lookAhead_ frames after it came in. The gain it gets is the average of
// the last lookAhead_ released gains, each at most the minimum required over a window
// of lookAhead_ + 1 frames that holds the leaving frame: so the average is at most
// what that frame requires, and the gain falls along a ramp instead of a step.
void PeakLimiter::Process(float* stereo, int frames) {
    const int window = lookAhead_ + 1;
    for (int f = 0; f < frames; ++f) {
        float& left = stereo[f * 2];
        float& right = stereo[f * 2 + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        required_[static_cast<std::size_t>(requiredAt_)] = peak > kCeiling ? kCeiling / peak : 1.f;
        requiredAt_ = requiredAt_ + 1 == window ? 0 : requiredAt_ + 1;
        float least = 1.f;
        for (int i = 0; i < window; ++i) least = std::min(least, required_[static_cast<std::size_t>(i)]);

        released_ = least < released_ ? least : released_ + (least - released_) * releaseCoefficient_;
        float& oldest = smoothed_[static_cast<std::size_t>(smoothedAt_)];
        smoothedSum_ += static_cast<double>(released_) - static_cast<double>(oldest);
        oldest = released_;
        smoothedAt_ = smoothedAt_ + 1 == lookAhead_ ? 0 : smoothedAt_ + 1;
        const auto gain = static_cast<float>(smoothedSum_ / lookAhead_);

        float* delayed = &delay_[static_cast<std::size_t>(delayAt_) * 2];
        const float outLeft = delayed[0] * gain, outRight = delayed[1] * gain;
        delayed[0] = left;
        delayed[1] = right;
        delayAt_ = delayAt_ + 1 == lookAhead_ ? 0 : delayAt_ + 1;
        // Rounding in the running sum may leave the gain a hair high; never the sample.
        left = std::clamp(outLeft, -kCeiling, kCeiling);
        right = std::clamp(outRight, -kCeiling, kCeiling);
    }
}

}  // namespace engine
