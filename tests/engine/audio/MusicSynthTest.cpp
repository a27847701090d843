// The chapters' music loops: made from a seed, the same every time, different between
// seeds, bounded, never silent, and joined end to start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/MusicSynth.h"

namespace engine {
namespace music_synth_test {

// Compose is called directly and its samples are measured as plain numbers, without a mixer or an
// engine. Dividing the sample count by this rate gives seconds, so the 6 to 12 s allowed for a
// loop means 96000 to 192000 samples.
constexpr int kRate = 16000;

TEST(MusicSynthTest, ASeedGivesOneLoopEveryTimeAndAnotherSeedAnotherLoop) {
    const std::vector<float> loop = MusicSynth::Compose(1207, kRate);
    EXPECT_EQ(MusicSynth::Compose(1207, kRate), loop);
    const std::vector<float> other = MusicSynth::Compose(2911, kRate);
    EXPECT_NE(other, loop);
    for (const std::vector<float>* music : {&loop, &other}) {
        const double seconds = static_cast<double>(music->size()) / kRate;
        EXPECT_GT(seconds, 6.0);
        EXPECT_LT(seconds, 12.0) << "a short loop";
    }
}

TEST(MusicSynthTest, TheLoopIsBoundedNeverFallsSilentAndJoinsWithoutAStep) {
    for (unsigned seed : {1u, 1207u, 2911u, 3469u, 0u}) {
        SCOPED_TRACE(seed);
        const std::vector<float> loop = MusicSynth::Compose(seed, kRate);
        ASSERT_FALSE(loop.empty());
        float peak = 0.f, steepest = 0.f;
        // The steepest step between neighbouring samples serves as the yardstick for the seam: a
        // jump from the last sample back to the first that is no larger than one already inside
        // the music does not stand out.
        for (std::size_t i = 0; i < loop.size(); ++i) {
            peak = std::max(peak, std::fabs(loop[i]));
            if (i > 0) steepest = std::max(steepest, std::fabs(loop[i] - loop[i - 1]));
        }
        EXPECT_NEAR(peak, MusicSynth::kPeak, 1e-4f);
        EXPECT_LE(std::fabs(loop.front() - loop.back()), steepest) << "the seam is no steeper than the music";
        // Every 50 ms of it sounds.
        const std::size_t window = kRate / 20;
        // Each window is 16000 / 20 = 800 samples; a shorter remainder at the end of the loop is
        // not checked.
        for (std::size_t at = 0; at + window <= loop.size(); at += window) {
            float loudest = 0.f;
            for (std::size_t i = at; i < at + window; ++i) loudest = std::max(loudest, std::fabs(loop[i]));
            ASSERT_GT(loudest, 0.01f) << "quiet at " << static_cast<double>(at) / kRate << " s";
        }
    }
}

}  // namespace music_synth_test
}  // namespace engine
