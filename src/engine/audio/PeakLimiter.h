#pragma once
// PeakLimiter: the master bus's last stage. It looks a few milliseconds ahead (the
// output is delayed by that much) and lowers the gain smoothly before a peak arrives,
// so no sample leaves above the ceiling and nothing is clipped; the gain then recovers
// with a smooth release. Fixed buffers: processing never allocates.
#include <array>
#include <cstddef>

namespace engine {

class PeakLimiter {
public:
    // −1 dBFS: room for the converters' own overshoot.
    static constexpr float kCeiling = 0.891250938f;
    static constexpr float kLookAheadSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.08f;
    static constexpr int kMaxLookAhead = 512;  // frames, whatever the rate

    explicit PeakLimiter(int sampleRate);

    int lookAheadFrames() const { return lookAhead_; }

    // Interleaved stereo, in place.
    void Process(float* stereo, int frames);

private:
    int lookAhead_;
    float releaseCoefficient_;
    // The last lookAhead_ + 1 required gains (their minimum is the gain to reach).
    std::array<float, kMaxLookAhead + 1> required_{};
    // The last lookAhead_ released gains, averaged into the applied gain.
    std::array<float, kMaxLookAhead> smoothed_{};
    std::array<float, kMaxLookAhead * 2> delay_{};  // stereo frames waiting to go out
    double smoothedSum_;
    float released_ = 1.f;
    int requiredAt_ = 0, smoothedAt_ = 0, delayAt_ = 0;
};

}  // namespace engine
