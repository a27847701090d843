#pragma once
// MusicSynth: a short music loop composed from a seed: four bars of a chord progression
// with pads, bass, drums and an arpeggio, in a key, mode and tempo the seed picks. The
// same seed gives the same loop, sample for sample, and its end joins its start without
// a seam (notes that ring past the end are wrapped to the beginning). Mono, peaking at
// kPeak, to sit under the effects.
#include <cstdint>
#include <vector>

namespace engine {

class MusicSynth {
public:
    static constexpr float kPeak = 0.5f;
    static constexpr int kBars = 4;

    static std::vector<float> Compose(std::uint32_t seed, int sampleRate);
};

}  // namespace engine
