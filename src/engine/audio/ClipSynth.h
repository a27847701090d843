#pragma once
// ClipSynth: the game's sound effects made from tones, noise bursts and envelopes, so
// the game needs no sound files. A clip is chosen by its asset's name ("SfxShoot" and
// "Shoot" both give the shot); a name without a recipe gets a short neutral blip. Every
// clip is mono, bounded to ±kPeak, and fades in and out so it starts and ends at zero.
#include <string_view>
#include <vector>

namespace engine {

class ClipSynth {
public:
    static constexpr float kPeak = 0.8f;
    static constexpr int kDefaultSampleRate = 48000;

    // `lengthSeconds` at or below zero: the recipe's own length.
    static std::vector<float> Synthesise(std::string_view clipName, float lengthSeconds,
                                         int sampleRate = kDefaultSampleRate);
    // Whether the name has a recipe of its own.
    static bool HasRecipe(std::string_view clipName);
};

}  // namespace engine
