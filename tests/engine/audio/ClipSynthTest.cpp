/*
 * Checks synthesised clips by their measurable properties instead of by stored samples. Each test
 * asks for a clip by name, length and sometimes rate, then measures peak and RMS over all or part
 * of it. Between them they cover the known names, repeatability, and names or lengths with no
 * sensible clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/ClipSynth.h"

namespace engine {
namespace {

struct Level {
    float peak = 0.f;
    float rms = 0.f;
};

// Covers the half-open range [from, to). An empty range gives an RMS of 0 instead of dividing by
// zero, and the sum is a double so that many small squares are not lost.
Level Measure(const std::vector<float>& s, std::size_t from, std::size_t to) {
    Level l;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += static_cast<double>(s[i]) * s[i];
    }
    l.rms = to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.f;
    return l;
}

// Every clip of the shipped clip table (asset name, length), and the values that have
// none yet.
const std::pair<const char*, float> kClips[] = {
    {"SfxSuccess", 1.2f},     {"SfxMoney", 0.25f},       {"SfxGateEnter", 0.35f}, {"SfxGatePlank", 0.4f},
    {"SfxGateBrick", 0.5f},   {"SfxWeaponEvolve", 0.8f}, {"SfxBulletPlaced", 0.2f}, {"SfxEvolveBullet", 0.6f},
    {"SfxShoot", 0.12f},      {"SfxReload", 0.15f},      {"SfxMagazine", 0.5f},   {"BreakObject", 0.f},
    {"GateHit", 0.f},         {"FinishObject", 0.f},     {"HitFillObj", 0.f},     {"EvolveObjHit", 0.f},
    {"AddBullet", 0.f},
};

TEST(ClipSynthTest, EveryClipIsAudibleBoundedAndStartsAndEndsAtRest) {
    constexpr int kRate = 48000;
    for (const auto& [name, length] : kClips) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ClipSynth::HasRecipe(name));
        const std::vector<float> s = ClipSynth::Synthesise(name, length, kRate);
        // Entries with length 0 skip the length check but must still yield a real clip.
        if (length > 0.f) {
            EXPECT_NEAR(static_cast<float>(s.size()) / kRate, length, 0.001f);
        }
        // More than 10 ms of sound. It is an ASSERT because the ranges below, such as s.size() -
        // 48, would wrap around on a very short clip.
        ASSERT_GT(s.size(), 480u);
        const Level whole = Measure(s, 0, s.size());
        EXPECT_LE(whole.peak, ClipSynth::kPeak);
        EXPECT_GT(whole.rms, 0.01f) << "nearly silent";
        for (float v : s) ASSERT_TRUE(std::isfinite(v));
        // The first samples and the last millisecond are close to zero: no click at either end.
        EXPECT_LT(Measure(s, 0, 10).peak, 0.05f);
        EXPECT_LT(Measure(s, s.size() - 48, s.size()).peak, 0.05f);
        // The sum of two magnitudes is zero only if both end samples are exactly zero.
        EXPECT_EQ(std::fabs(s.front()) + std::fabs(s.back()), 0.f);
    }
}

TEST(ClipSynthTest, ClipsDifferAndRepeatExactly) {
    const auto shot = ClipSynth::Synthesise("SfxShoot", 0.12f);
    // The name with and without its Sfx prefix gives identical samples.
    EXPECT_EQ(shot, ClipSynth::Synthesise("Shoot", 0.12f));  // the same at every start
    EXPECT_NE(shot, ClipSynth::Synthesise("SfxReload", 0.12f));
    // The shot is front-loaded; the success jingle still rings in its second half.
    EXPECT_GT(Measure(shot, 0, shot.size() / 4).rms, 4.f * Measure(shot, shot.size() / 2, shot.size()).rms);
    // Measures 0.6 s to 0.9 s only, leaving out the last quarter.
    const auto success = ClipSynth::Synthesise("SfxSuccess", 1.2f);
    EXPECT_GT(Measure(success, success.size() / 2, success.size() * 3 / 4).rms, 0.01f);
}

TEST(ClipSynthTest, AnUnknownNameOrOddLengthStillGivesAShortSafeClip) {
    EXPECT_FALSE(ClipSynth::HasRecipe("Mystery"));
    // At 22050 Hz, 0.001 s is about 22 samples and 1000 s would be 22 million; the latter must be
    // cut to ten seconds, 220500 samples, or fewer.
    for (float length : {0.f, -1.f, 0.001f, 1000.f}) {
        const auto s = ClipSynth::Synthesise("Mystery", length, 22050);
        ASSERT_FALSE(s.empty());
        EXPECT_LE(s.size(), 10u * 22050u);
        EXPECT_LE(Measure(s, 0, s.size()).peak, ClipSynth::kPeak);
    }
}

}  // namespace
}  // namespace engine
