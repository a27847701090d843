// The mixer and its backend fed by hand, with no device: blocks are mixed into a buffer
// the way the audio thread would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// Each mixer test queues commands with Submit, and they take effect when MixFrames next mixes a
// block; the tests then check the samples and the count of active voices. Their clips hold one
// constant value, so an expected level is plain arithmetic: clip value times volume, summed over
// voices, then panned and limited. The fixture tests further down start from AudioSource
// components instead, whose calls reach a mixer through a MixerBackend. At this rate 8 frames last
// one millisecond.
constexpr int kRate = 8000;

std::vector<float> Constant(std::size_t n, float v) { return std::vector<float>(n, v); }

struct Mixed {
    std::vector<float> stereo;
    float Peak() const {
        float p = 0.f;
        for (float v : stereo) p = std::max(p, std::fabs(v));
        return p;
    }
    // Samples are interleaved left then right, so frame 100 has its left sample at index 200 and
    // its right one at 201.
    float At(int frame) const { return stereo[static_cast<std::size_t>(frame) * 2]; }
    float Right(int frame) const { return stereo[static_cast<std::size_t>(frame) * 2 + 1]; }
};

// Voices, limiter gain and queued commands carry over from one call to the next, so frame 0 of a
// result continues where the previous call stopped. With the default block, 600 frames are mixed
// as nine blocks of 64 and a last one of 24; the std::min keeps that tail inside the buffer.
Mixed MixFrames(AudioMixer& mixer, int frames, int block = 64) {
    Mixed m;
    m.stereo.assign(static_cast<std::size_t>(frames) * 2, 99.f);  // garbage the mixer must overwrite
    for (int at = 0; at < frames; at += block) mixer.Mix(&m.stereo[static_cast<std::size_t>(at) * 2], std::min(block, frames - at));
    return m;
}

// `own` marks the source's single own clip, which Stop ends and a later own play replaces; without
// it the command is a one-shot that overlaps freely.
MixCommand Play(std::uint32_t clip, std::uintptr_t source, float volume, bool own = false, bool looping = false,
                float pan = 0.f) {
    MixCommand c;
    c.pan = pan;
    c.clip = clip;
    c.source = source;
    c.volume = volume;
    c.own = own;
    c.looping = looping;
    return c;
}

TEST(AudioMixerTest, VoicesRampInOverlapAndEndWithTheirClips) {
    AudioMixer mixer(kRate);
    const auto tone = mixer.AddClip(Constant(400, 0.5f));
    const auto loud = mixer.AddClip(Constant(200, 0.9f));
    EXPECT_EQ(MixFrames(mixer, 64).Peak(), 0.f) << "nothing playing is silence";

    ASSERT_TRUE(mixer.Submit(Play(tone, 1, 1.f)));
    ASSERT_TRUE(mixer.Submit(Play(tone, 1, 0.5f)));  // an overlapping one-shot of the same source
    // Past the ramp-in the two voices add up to 0.5 * 1 + 0.5 * 0.5 = 0.75, which is under the
    // ceiling, so the limiter leaves it alone. The 400-frame clips are over well before frame 450,
    // even with the look-ahead delaying the output a little.
    const Mixed m = MixFrames(mixer, 600);
    EXPECT_LT(m.At(0), 0.05f) << "a voice starts from silence";
    EXPECT_NEAR(m.At(100), 0.75f, 1e-4f);
    EXPECT_EQ(m.stereo[200], m.stereo[201]) << "both channels";
    EXPECT_EQ(m.At(450), 0.f) << "voices end with their clips";
    EXPECT_EQ(mixer.activeVoices(), 0);
    static_cast<void>(loud);
}

// Three voices at 0.9 sum to 2.7: the limiter brings that under −1 dBFS without a step,
// before the peak (it looks ahead), and lets the level back up once the loud part ends.
TEST(AudioMixerTest, TheLimiterKeepsTheSumUnderTheCeilingAndRecoversSmoothly) {
    AudioMixer mixer(kRate);
    const auto loud = mixer.AddClip(Constant(800, 0.9f));
    // Long enough to still be sounding at the last check: 400 + 4000 frames are mixed out of its
    // 8000. It shows the gain before, during and after the loud voices.
    const auto quiet = mixer.AddClip(Constant(8000, 0.3f));
    mixer.Submit(Play(quiet, 9, 1.f));
    const Mixed before = MixFrames(mixer, 400);
    EXPECT_NEAR(before.At(399), 0.3f, 1e-4f) << "a sum under the ceiling passes untouched";
    for (int i = 0; i < 3; ++i) mixer.Submit(Play(loud, static_cast<std::uintptr_t>(i), 1.f));
    // The quiet voice plays on beneath the three loud ones, so the limiter faces 2.7 + 0.3 = 3.0.
    // After the loud clips end, over 3000 frames remain for the gain to come back.
    const Mixed m = MixFrames(mixer, 4000);
    EXPECT_LE(m.Peak(), PeakLimiter::kCeiling);
    EXPECT_GT(m.Peak(), PeakLimiter::kCeiling * 0.99f) << "limited to the ceiling, not far below it";
    // The voices' own ramp-in rises 0.08 a frame; a gain that jumped would drop 0.6 at
    // once. (The test clips end in a step of their own, at frame 816.)
    for (int f = 1; f < 800; ++f) ASSERT_LT(std::fabs(m.At(f) - m.At(f - 1)), 0.1f) << "a step at frame " << f;
    EXPECT_NEAR(m.At(3999), 0.3f, 0.01f) << "the gain recovers once the loud voices end";
}

TEST(AudioMixerTest, PanPlacesAVoiceBetweenTheSpeakersAtEqualPower) {
    AudioMixer mixer(kRate);
    const auto tone = mixer.AddClip(Constant(400, 0.25f));
    struct Case {
        float pan, left, right;
    };
    // The expected gains follow a quarter circle scaled so that the centre leaves the clip's level
    // unchanged. Hard left gives 0.25 * sqrt(2) = 0.3536; pan 0.5 sits at 67.5 degrees, giving
    // 0.3536 * cos = 0.1353 on the left and 0.3536 * sin = 0.3266 on the right.
    for (const Case& c : {Case{0.f, 0.25f, 0.25f}, Case{-1.f, 0.3536f, 0.f}, Case{1.f, 0.f, 0.3536f},
                          Case{0.5f, 0.1353f, 0.3266f}}) {
        mixer.Submit(Play(tone, 1, 1.f, false, false, c.pan));
        // Mixing 600 frames lets the 400-frame voice run out, so the next case starts alone and
        // its levels are not added to this one's.
        const Mixed m = MixFrames(mixer, 600);
        EXPECT_NEAR(m.At(200), c.left, 1e-3f) << "pan " << c.pan;
        EXPECT_NEAR(m.Right(200), c.right, 1e-3f) << "pan " << c.pan;
        EXPECT_NEAR(m.At(200) * m.At(200) + m.Right(200) * m.Right(200), 2.f * 0.25f * 0.25f, 1e-4f)
            << "the same power wherever it sits";
    }
}

TEST(AudioMixerTest, MixingABlockAllocatesNothing) {
    AudioMixer mixer(48000);
    const auto tone = mixer.AddClip(Constant(48000, 0.4f));
    std::vector<float> block(2 * 512);
    // Fills every voice with a loop, the pans cycling through -1, -0.5, 0, 0.5 and 1, so the
    // measured blocks carry the full load.
    for (int i = 0; i < AudioMixer::kVoices; ++i)
        mixer.Submit(Play(tone, static_cast<std::uintptr_t>(i), 1.f, false, true, static_cast<float>(i % 5) * 0.5f - 1.f));
    // This block takes the queued commands and starts the voices before counting begins; the
    // window then covers steady mixing only.
    mixer.Mix(block.data(), 512);
    support::AllocationWindow window;
    for (int i = 0; i < 20; ++i) mixer.Mix(block.data(), 512);
    EXPECT_EQ(window.count(), 0);
    // The clip is positive throughout, so the largest sample is also the peak and no absolute
    // value is needed.
    EXPECT_LE(*std::max_element(block.begin(), block.end()), PeakLimiter::kCeiling);
}

TEST(AudioMixerTest, StopFadesOnlyThatSourcesOwnClipAndANewOneReplacesIt) {
    AudioMixer mixer(kRate);
    const auto tone = mixer.AddClip(Constant(100, 0.5f));
    mixer.Submit(Play(tone, 1, 1.f, true, true));  // source 1's own clip, looping
    mixer.Submit(Play(tone, 2, 1.f, true, true));  // source 2's
    mixer.Submit(Play(tone, 1, 1.f));              // a one-shot on source 1
    // 80 frames is less than the 100-frame clip, so the one-shot is still sounding beside both
    // loops and the sum of 1.5 has to be limited.
    Mixed m = MixFrames(mixer, 80);
    EXPECT_NEAR(m.At(79), PeakLimiter::kCeiling, 1e-4f) << "three voices of 0.5, limited";
    EXPECT_EQ(mixer.activeVoices(), 3);
    MixFrames(mixer, 400);
    EXPECT_EQ(mixer.activeVoices(), 2) << "loops go on; the one-shot ended";

    MixCommand stop;
    stop.kind = MixCommand::Kind::Stop;
    stop.source = 1;
    // The one-shot on source 1 has already ended, so the stop has just that source's loop to fade;
    // source 2 uses the same clip and must not be touched.
    mixer.Submit(stop);
    m = MixFrames(mixer, 100);
    // A ramp down over a few milliseconds, never a step.
    for (int f = 1; f < 100; ++f) ASSERT_LT(std::fabs(m.At(f) - m.At(f - 1)), 0.1f) << f;
    EXPECT_NEAR(MixFrames(mixer, 4000).At(3999), 0.5f, 2e-3f) << "source 2 plays on (once the limiter lets go)";
    EXPECT_EQ(mixer.activeVoices(), 1);

    // The clip lasts 100 frames and does not loop, so after 200 frames nothing is left. Had the
    // old loop survived beside it, the count would stay at 1.
    mixer.Submit(Play(tone, 2, 1.f, true, false));  // Play again: replaces the loop
    MixFrames(mixer, 200);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixerTest, CommandsBeyondTheQueueOrTheVoicesAreDroppedNotWaitedFor) {
    AudioMixer mixer(kRate);
    const auto tone = mixer.AddClip(Constant(1000, 0.01f));
    EXPECT_FALSE(mixer.Submit(Play(7, 1, 1.f))) << "no such clip";
    int accepted = 0;
    // Nothing is mixed between these submissions, so nothing drains the queue and the last ten are
    // refused.
    for (int i = 0; i < AudioMixer::kQueueCapacity + 10; ++i) accepted += mixer.Submit(Play(tone, 1, 1.f));
    EXPECT_EQ(accepted, AudioMixer::kQueueCapacity);
    // One short block empties the queue. The 1000-frame clips cannot have ended yet, so the count
    // shows the voice limit and not voices that finished.
    MixFrames(mixer, 16);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoices);
    EXPECT_TRUE(mixer.Submit(Play(tone, 1, 1.f))) << "the queue drained";
}

// Members are destroyed in reverse order, so the engine, which owns the backend, goes before the
// clips and the mixer that the backend uses. The listener's settings are static and shared between
// tests, hence the reset on both sides.
class MixerBackendTest : public ::testing::Test {
protected:
    MixerBackendTest() {
        AudioListener::Reset();
        AudioClip* clips[] = {&shot, &reload};
        auto backend = std::make_unique<MixerBackend>(mixer);
        backend->AddClips(clips);
        engine.Service<AudioOutput>().Use(std::move(backend));
        primary = &engine.CreateObject("primary").AddComponent<AudioSource>();
        second = &engine.CreateObject("second").AddComponent<AudioSource>();
    }
    ~MixerBackendTest() override { AudioListener::Reset(); }
    AudioMixer mixer{kRate};  // outlives the engine and its backend
    AudioClip shot{"SfxShoot", 0.12f};
    AudioClip reload{"SfxReload", 0.15f};
    Engine engine;
    AudioSource* primary;
    AudioSource* second;
};

TEST_F(MixerBackendTest, OneShotsOnTwoSourcesSoundAndAMutedSourceStaysSilent) {
    EXPECT_EQ(mixer.clipCount(), 2);
    primary->mute = true;
    primary->PlayOneShot(&reload);
    EXPECT_EQ(MixFrames(mixer, 400).Peak(), 0.f) << "muted";
    EXPECT_EQ(primary->plays().size(), 1u) << "still recorded";

    second->PlayOneShot(&shot);
    primary->mute = false;
    primary->PlayOneShot(&reload);
    // A few frames are enough for the queued plays to become voices. The muted reload lasts 0.15
    // s, or 1200 frames, so had it taken a voice it would still be counted here.
    MixFrames(mixer, 8);
    EXPECT_EQ(mixer.activeVoices(), 2);
    EXPECT_GT(MixFrames(mixer, 400).Peak(), 0.05f);
    MixFrames(mixer, 2000);
    EXPECT_EQ(mixer.activeVoices(), 0);

    AudioClip stranger{"SfxMoney", 0.2f};  // never given to the backend
    second->PlayOneShot(&stranger);
    EXPECT_EQ(MixFrames(mixer, 200).Peak(), 0.f);
}

TEST_F(MixerBackendTest, TheOwnClipLoopsUntilStoppedWhileOneShotsRunOut) {
    second->clip = &reload;
    second->loop = true;
    second->Play();
    second->PlayOneShot(&shot);
    MixFrames(mixer, 8);
    EXPECT_EQ(mixer.activeVoices(), 2);
    // 3000 frames outlast the shot's 960 and pass the end of the 1200-frame reload twice, so a
    // voice still active must have looped.
    MixFrames(mixer, 3000);
    EXPECT_EQ(mixer.activeVoices(), 1) << "the loop goes on";
    second->Stop();
    // The stopped voice fades out before it is released, so some frames must be mixed before the
    // count can drop.
    MixFrames(mixer, 200);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

}  // namespace
}  // namespace engine
