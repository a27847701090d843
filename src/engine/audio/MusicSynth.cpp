/*
 * Composes the loop in one pass: Compose seeds a LoopRng, draws tempo, key, scale, chords and
 * rhythm masks from it, then walks the bars and hands each Note to Loop::Add. Add renders a note
 * sample by sample and mixes it into the shared buffer, so notes may be added in any musical order
 * and overlap freely. The order of the random draws matters: adding, removing or swapping one
 * changes what existing seeds sound like. The level is set only at the end, from the peak of the
 * finished mix.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Named apart from the other synthesisers' helpers, which share a unity build with these.
namespace music {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kBeatsPerBar = 4;

// A xorshift generator: its shifts and xors turn zero into zero for ever, so the constructor
// replaces a zero state.
struct LoopRng {
    std::uint32_t state;
    explicit LoopRng(std::uint32_t seed) : state(seed * 2654435761u + 0x6D2B79F5u) {
        if (state == 0) state = 0x9E3779B9u;
    }
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0 to n - 1; n must be above 0, as it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    float Signed() { return static_cast<float>(Next()) / 2147483648.f - 1.f; }
};

// Equal temperament around note 69 at 440 Hz: 45 is 24 semitones lower, so 440 / 4 = 110 Hz.
float Frequency(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

enum class Voice : std::uint8_t { Sine, Soft, Noise, Hiss };

struct Note {
    std::size_t start;  // sample
    float seconds;      // how long it sounds before a short fade
    float freq, freqEnd;
    float attack, decay;
    float amp;
    Voice voice;
};

class Loop {
public:
    // Noise gets its own generator, so the number of noise samples rendered never shifts the
    // composer's draws. The length must not be 0, since Add wraps with a modulo.
    Loop(std::size_t length, int rate, std::uint32_t seed) : out(length, 0.f), rate_(rate), noise_(seed ^ 0xA5A5A5A5u) {}

    // attack and decay are divisors and must be above 0.
    void Add(const Note& n) {
        const float dt = 1.f / static_cast<float>(rate_);
        const auto count = static_cast<std::size_t>((n.seconds + kFade) * static_cast<float>(rate_));
        // Coefficient of the one-pole low-pass for the noise voices. The cutoff stays under half
        // the rate: at 8000 Hz a 6000 Hz hat is held to 3600 Hz.
        const float alpha = 1.f - std::exp(-2.f * kPi * std::min(n.freq, 0.45f * static_cast<float>(rate_)) * dt);
        float phase = 0.f, low = 0.f;
        // The decays as running products: an exp per sample would cost most of the loop.
        const float fall = std::exp(-dt / n.decay), sweepFall = std::exp(-dt / (0.25f * n.decay));
        float decay = 1.f, sweep = 1.f;
        for (std::size_t i = 0; i < count; ++i, decay *= fall, sweep *= sweepFall) {
            const float t = static_cast<float>(i) * dt;
            float level = n.amp * std::min(1.f, t / n.attack) * decay;
            if (t > n.seconds) level *= std::max(0.f, 1.f - (t - n.seconds) / kFade);
            float s = 0.f;
            if (n.voice == Voice::Noise || n.voice == Voice::Hiss) {
                const float white = noise_.Signed();
                low += alpha * (white - low);
                s = n.voice == Voice::Noise ? low : white - low;  // hiss: what the low-pass leaves
            } else {
                // The pitch falls four times as fast as the level: a kick with decay 0.12 covers
                // 63% of the way from 150 to 48 Hz in 0.03 s, reaching about 86 Hz.
                const float freq = n.freqEnd + (n.freq - n.freqEnd) * sweep;
                phase += 2.f * kPi * freq * dt;
                // Keeps the phase small so that float precision lasts; one subtraction is enough
                // while freq is below the sample rate.
                if (phase > 2.f * kPi) phase -= 2.f * kPi;
                s = std::sin(phase);
                if (n.voice == Voice::Soft) s = std::tanh(1.6f * s);
            }
            out[(n.start + i) % out.size()] += s * level;
        }
    }

    std::vector<float> out;

private:
    static constexpr float kFade = 0.012f;
    int rate_;
    LoopRng noise_;
};

// Triads on scale degrees, four to the loop.
constexpr std::array<std::array<int, 4>, 6> kProgressions{{
    {0, 5, 3, 4}, {0, 3, 4, 3}, {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 2, 3, 4}, {0, 5, 2, 6},
}};
// Semitones above the root for each scale degree.
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

}  // namespace
}  // namespace music

std::vector<float> MusicSynth::Compose(std::uint32_t seed, int sampleRate) {
    using namespace music;
    // A lower rate is raised to 8000, and the samples returned are then for 8000 Hz.
    sampleRate = std::max(sampleRate, 8000);
    LoopRng rng(seed);
    const int bpm = 104 + 6 * rng.Below(5);
    // A beat is a whole number of samples, so all bars are equally long: at 48000 Hz and 128 bpm
    // it is 22500, and the loop 360000.
    const auto beat = static_cast<std::size_t>(std::lround(60.0 * sampleRate / bpm));
    const float beatSeconds = static_cast<float>(beat) / static_cast<float>(sampleRate);
    const std::size_t bar = beat * kBeatsPerBar;
    Loop loop(bar * kBars, sampleRate, seed);

    const int root = 45 + rng.Below(8);  // the bass's tonic, A2 to E3
    const std::array<int, 7>& scale = rng.Below(3) == 0 ? kMajor : kMinor;
    const std::array<int, 4>& chords = kProgressions[static_cast<std::size_t>(rng.Below(6))];
    // Degrees from 7 up continue in the next octave: in minor, degree 8 is 12 + 2 = 14 semitones.
    // d must not be negative.
    auto Degree = [&](int d) { return 12 * (d / 7) + scale[static_cast<std::size_t>(d % 7)]; };
    const bool fourOnTheFloor = rng.Below(2) == 0;
    // Which eighths of a bar the bass plays (the first always) and which sixteenths the arpeggio.
    const std::uint32_t bassMask = (rng.Next() | 1u) & 0xFFu;
    // 0x1111 sets steps 0, 4, 8 and 12, so the arpeggio sounds on every beat.
    const std::uint32_t arpMask = rng.Next() | 0x1111u;

    for (int b = 0; b < kBars; ++b) {
        const std::size_t at = bar * static_cast<std::size_t>(b);
        const int chord = chords[static_cast<std::size_t>(b)];
        const std::array<int, 3> tones{Degree(chord), Degree(chord + 2), Degree(chord + 4)};
        // Pad: the chord held for the bar, two slightly detuned voices a tone.
        for (int tone : tones)
            for (float detune : {0.997f, 1.003f}) {
                const float f = Frequency(root + 12 + tone) * detune;
                loop.Add({at, 4.f * beatSeconds, f, f, 0.25f, 6.f, 0.06f, Voice::Sine});
            }
        // Bass on the chord's root.
        for (int e = 0; e < 8; ++e)
            if (bassMask & (1u << e)) {
                // Roots 7 or more semitones up drop an octave, which keeps the bass near the
                // tonic: 8 becomes -4.
                const float f = Frequency(root + tones[0] - (tones[0] >= 7 ? 12 : 0));
                // Multiplying before halving keeps rounding from adding up: with a beat of 101,
                // eighth 3 starts at 151, not 150.
                loop.Add({at + static_cast<std::size_t>(e) * beat / 2, 0.45f * beatSeconds, f, f, 0.005f, 0.22f, 0.3f,
                          Voice::Soft});
            }
        // Arpeggio two octaves up, through the chord's tones.
        for (int s = 0; s < 16; ++s)
            if (arpMask & (1u << s)) {
                // Three tones over sixteen steps shift against the beat: the beats get tones 0, 1,
                // 2, 0.
                const float f = Frequency(root + 24 + tones[static_cast<std::size_t>(s % 3)]);
                loop.Add({at + static_cast<std::size_t>(s) * beat / 4, 0.2f * beatSeconds, f, f, 0.003f, 0.08f, 0.07f,
                          Voice::Soft});
            }
        // Drums: kick, snare on two and four, hats on the off-beats.
        for (int q = 0; q < kBeatsPerBar; ++q) {
            const std::size_t on = at + static_cast<std::size_t>(q) * beat;
            if (fourOnTheFloor || q % 2 == 0) loop.Add({on, 0.3f, 150.f, 48.f, 0.002f, 0.12f, 0.55f, Voice::Sine});
            if (q % 2 == 1) {
                loop.Add({on, 0.2f, 3500.f, 3500.f, 0.002f, 0.07f, 0.35f, Voice::Noise});
                loop.Add({on, 0.1f, 220.f, 180.f, 0.002f, 0.05f, 0.2f, Voice::Sine});
            }
            loop.Add({on + beat / 2, 0.05f, 6000.f, 6000.f, 0.001f, 0.02f, 0.18f, Voice::Hiss});
        }
    }

    float peak = 0.f;
    for (float s : loop.out) peak = std::max(peak, std::fabs(s));
    // A silent mix is left alone, as its peak would be a zero divisor.
    if (peak > 0.f)
        for (float& s : loop.out) s *= kPeak / peak;
    // A member is not moved implicitly on return; without std::move the whole buffer would be
    // copied.
    return std::move(loop.out);
}

}  // namespace engine
