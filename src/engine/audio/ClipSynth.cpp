#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

enum class Wave : std::uint8_t { Sine, Square, Noise };

// One sounding part of a clip: a tone (sweeping from `freq` to `freqEnd` over its
// decay) or filtered noise, struck at `start` and dying away exponentially.
struct Partial {
    float start;    // seconds
    Wave wave;
    float freq;     // Hz; for noise, the low-pass corner
    float freqEnd;  // Hz at the end of the sweep
    float decay;    // seconds for the level to fall to 1/e
    float amp;
};

struct Recipe {
    std::string_view name;
    float length;  // seconds, when the asset gives none
    std::array<Partial, 6> partials;
    int count;
};

constexpr float kPi = 3.14159265358979f;
// Each part swells in over this long: an instant onset is heard as a click.
constexpr float kAttack = 0.0015f;

// The clip table's names, without the asset prefix.
constexpr std::array<Recipe, 17> kRecipes{{
    // A crack of bright noise over a falling thump.
    {"Shoot", 0.12f, {{{0.f, Wave::Noise, 6000.f, 6000.f, 0.018f, 1.f}, {0.f, Wave::Sine, 160.f, 55.f, 0.04f, 0.8f}}}, 2},
    // Two metallic clicks.
    {"Reload", 0.15f, {{{0.f, Wave::Noise, 9000.f, 9000.f, 0.004f, 1.f}, {0.f, Wave::Sine, 2400.f, 2400.f, 0.006f, 0.3f},
                         {0.075f, Wave::Noise, 9000.f, 9000.f, 0.005f, 0.9f}, {0.075f, Wave::Sine, 1800.f, 1800.f, 0.007f, 0.3f}}}, 4},
    // A click, the slide of the magazine, the catch.
    {"Magazine", 0.5f, {{{0.f, Wave::Noise, 8000.f, 8000.f, 0.005f, 0.9f}, {0.08f, Wave::Noise, 1500.f, 1500.f, 0.12f, 0.25f},
                         {0.33f, Wave::Noise, 9000.f, 9000.f, 0.006f, 1.f}, {0.33f, Wave::Sine, 900.f, 700.f, 0.03f, 0.5f}}}, 4},
    // Two quick coin chimes, the second higher.
    {"Money", 0.25f, {{{0.f, Wave::Square, 988.f, 988.f, 0.05f, 0.45f}, {0.07f, Wave::Square, 1319.f, 1319.f, 0.09f, 0.5f},
                        {0.07f, Wave::Sine, 2638.f, 2638.f, 0.06f, 0.2f}}}, 3},
    // A rising major arpeggio that rings on.
    {"Success", 1.2f, {{{0.f, Wave::Sine, 523.f, 523.f, 0.25f, 0.6f}, {0.12f, Wave::Sine, 659.f, 659.f, 0.25f, 0.6f},
                         {0.24f, Wave::Sine, 784.f, 784.f, 0.3f, 0.6f}, {0.36f, Wave::Sine, 1047.f, 1047.f, 0.45f, 0.7f},
                         {0.36f, Wave::Square, 523.f, 523.f, 0.4f, 0.15f}}}, 5},
    // A bright upward whoosh.
    {"GateEnter", 0.35f, {{{0.f, Wave::Sine, 420.f, 980.f, 0.12f, 0.8f}, {0.f, Wave::Noise, 3000.f, 3000.f, 0.06f, 0.25f}}}, 2},
    {"GateHit", 0.3f, {{{0.f, Wave::Sine, 220.f, 110.f, 0.08f, 0.9f}, {0.f, Wave::Noise, 2000.f, 2000.f, 0.03f, 0.4f}}}, 2},
    // A hollow wooden knock.
    {"GatePlank", 0.4f, {{{0.f, Wave::Sine, 190.f, 170.f, 0.07f, 0.9f}, {0.f, Wave::Sine, 470.f, 440.f, 0.03f, 0.4f},
                           {0.f, Wave::Noise, 2500.f, 2500.f, 0.015f, 0.5f}}}, 3},
    // A low crunch of brick.
    {"GateBrick", 0.5f, {{{0.f, Wave::Noise, 1200.f, 1200.f, 0.12f, 1.f}, {0.f, Wave::Sine, 95.f, 60.f, 0.1f, 0.8f},
                           {0.09f, Wave::Noise, 900.f, 900.f, 0.08f, 0.5f}}}, 3},
    {"BreakObject", 0.4f, {{{0.f, Wave::Noise, 1800.f, 1800.f, 0.09f, 1.f}, {0.f, Wave::Sine, 140.f, 80.f, 0.07f, 0.6f}}}, 2},
    {"FinishObject", 0.5f, {{{0.f, Wave::Sine, 880.f, 880.f, 0.15f, 0.6f}, {0.f, Wave::Sine, 1320.f, 1320.f, 0.1f, 0.3f},
                              {0.f, Wave::Noise, 3000.f, 3000.f, 0.02f, 0.4f}}}, 3},
    // A long rising sweep with a shimmer over it.
    {"WeaponEvolve", 0.8f, {{{0.f, Wave::Sine, 300.f, 1200.f, 0.5f, 0.7f}, {0.f, Wave::Sine, 600.f, 2400.f, 0.35f, 0.2f},
                              {0.45f, Wave::Sine, 1568.f, 1568.f, 0.2f, 0.5f}}}, 3},
    {"HitFillObj", 0.15f, {{{0.f, Wave::Sine, 740.f, 620.f, 0.035f, 0.8f}, {0.f, Wave::Noise, 5000.f, 5000.f, 0.01f, 0.3f}}}, 2},
    // A short pluck.
    {"BulletPlaced", 0.2f, {{{0.f, Wave::Sine, 660.f, 640.f, 0.04f, 0.8f}, {0.f, Wave::Square, 1320.f, 1320.f, 0.02f, 0.15f}}}, 2},
    {"EvolveObjHit", 0.3f, {{{0.f, Wave::Sine, 1175.f, 1175.f, 0.08f, 0.6f}, {0.f, Wave::Noise, 4000.f, 4000.f, 0.015f, 0.4f}}}, 2},
    {"AddBullet", 0.15f, {{{0.f, Wave::Sine, 500.f, 900.f, 0.04f, 0.8f}}}, 1},
    // A quick rising triad.
    {"EvolveBullet", 0.6f, {{{0.f, Wave::Sine, 523.f, 523.f, 0.1f, 0.6f}, {0.08f, Wave::Sine, 659.f, 659.f, 0.1f, 0.6f},
                              {0.16f, Wave::Sine, 784.f, 784.f, 0.18f, 0.7f}, {0.16f, Wave::Square, 392.f, 392.f, 0.12f, 0.12f}}}, 4},
}};

constexpr Recipe kBlip{"", 0.15f, {{{0.f, Wave::Sine, 880.f, 880.f, 0.04f, 0.7f}}}, 1};

std::string_view WithoutPrefix(std::string_view name) {
    constexpr std::string_view kPrefix = "Sfx";
    return name.substr(0, kPrefix.size()) == kPrefix ? name.substr(kPrefix.size()) : name;
}

const Recipe* Find(std::string_view clipName) {
    const std::string_view name = WithoutPrefix(clipName);
    for (const Recipe& r : kRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

// Deterministic noise: the same clip at every start.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

void AddPartial(const Partial& p, int sampleRate, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(p.start * static_cast<float>(sampleRate));
    const float dt = 1.f / static_cast<float>(sampleRate);
    const float alpha = 1.f - std::exp(-2.f * kPi * p.freq * dt);  // one-pole low-pass for noise
    Noise noise;
    float phase = 0.f, lowPassed = 0.f;
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) * dt;
        const float level = p.amp * std::exp(-t / p.decay) * std::min(1.f, t / kAttack);
        if (level < 1e-4f && t > kAttack) break;
        float s = 0.f;
        if (p.wave == Wave::Noise) {
            lowPassed += alpha * (noise.Next() - lowPassed);
            s = lowPassed;
        } else {
            // The sweep follows the decay: most of the change in the first moments.
            const float freq = p.freqEnd + (p.freq - p.freqEnd) * std::exp(-t / p.decay);
            phase += 2.f * kPi * freq * dt;
            if (phase > 2.f * kPi) phase -= 2.f * kPi;
            s = std::sin(phase);
            // A soft square: a few odd harmonics, without the hard edges that alias.
            if (p.wave == Wave::Square) s = std::tanh(2.f * s);
        }
        out[i] += s * level;
    }
}

}  // namespace

bool ClipSynth::HasRecipe(std::string_view clipName) { return Find(clipName) != nullptr; }

std::vector<float> ClipSynth::Synthesise(std::string_view clipName, float lengthSeconds, int sampleRate) {
    const Recipe* found = Find(clipName);
    const Recipe& recipe = found ? *found : kBlip;
    sampleRate = std::max(sampleRate, 8000);
    const float length = std::clamp(lengthSeconds > 0.f ? lengthSeconds : recipe.length, 0.02f, 10.f);
    std::vector<float> out(static_cast<std::size_t>(length * static_cast<float>(sampleRate)), 0.f);
    for (int k = 0; k < recipe.count; ++k) AddPartial(recipe.partials[static_cast<std::size_t>(k)], sampleRate, out);

    float peak = 0.f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    const float gain = peak > kPeak ? kPeak / peak : 1.f;
    // Short raised-cosine fades at both ends: a clip cut at any level would click.
    const std::size_t fadeIn = std::min(out.size() / 4, static_cast<std::size_t>(sampleRate / 500));   // 2 ms
    const std::size_t fadeOut = std::min(out.size() / 4, static_cast<std::size_t>(sampleRate / 100));  // 10 ms
    for (std::size_t i = 0; i < out.size(); ++i) {
        float g = gain;
        if (i < fadeIn) g *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(fadeIn));
        const std::size_t fromEnd = out.size() - 1 - i;
        if (fromEnd < fadeOut) g *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(fromEnd) / static_cast<float>(fadeOut));
        out[i] = std::clamp(out[i] * g, -kPeak, kPeak);
    }
    return out;
}

}  // namespace engine
