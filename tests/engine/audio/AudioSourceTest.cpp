/*
 * These tests check what an AudioSource does with a play from two sides: the log it keeps in
 * plays(), and the calls that reach the backend installed in its engine. RecordingBackend turns
 * each call into a short string, so a whole sequence can be compared at once. Time moves only
 * through engine.Tick, which makes clip positions and frame numbers exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

class RecordingBackend final : public AudioBackend {
public:
    void Play(const AudioSource&, const AudioClip& clip, float volume, float, float, bool looping) override {
        // std::to_string writes six decimals, and the first four characters keep two of them: 0.4
        // becomes "0.400000" and then "0.40". This cuts and does not round.
        played.push_back(clip.name() + "@" + std::to_string(volume).substr(0, 4) + (looping ? " loop" : ""));
    }
    void Stop(const AudioSource&) override { played.push_back("stop"); }
    std::vector<std::string> played;
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        AudioListener::Reset();
        auto installed = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move, since AudioOutput owns the backend afterwards;
        // it stays usable while the engine keeps that backend.
        backend = installed.get();
        engine.Service<AudioOutput>().Use(std::move(installed));
        source = &engine.CreateObject("speaker").AddComponent<AudioSource>();
    }
    ~AudioSourceTest() override { AudioListener::Reset(); }
    Engine engine;
    RecordingBackend* backend;  // the engine's
    AudioSource* source;
    AudioClip shoot{"Shoot", 0.2f};
    AudioClip music{"Music", 1.f};
};

TEST_F(AudioSourceTest, PlayOneShotIsRecordedWithItsVolume) {
    source->volume = 0.5f;
    source->PlayOneShot(&shoot, 0.8f);
    source->mute = true;
    source->PlayOneShot(&shoot);
    // A null clip is ignored: three calls leave two records and two backend calls. The muted play
    // does reach the backend, at volume 0, while the first arrives at 0.5 * 0.8 = 0.4.
    source->PlayOneShot(nullptr);
    ASSERT_EQ(source->plays().size(), 2u);
    const AudioPlayRecord& first = source->plays()[0];
    EXPECT_EQ(first.clip, &shoot);
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_TRUE(first.oneShot);
    EXPECT_FALSE(first.muted);
    EXPECT_TRUE(source->plays()[1].muted) << "a muted source still records";
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's own clip";
    EXPECT_EQ(backend->played, (std::vector<std::string>{"Shoot@0.40", "Shoot@0.00"}));

    AudioListener::SetVolume(0.5f);
    source->mute = false;
    source->volume = 1.f;
    source->PlayOneShot(&shoot);
    EXPECT_EQ(backend->played.back(), "Shoot@0.50") << "the listener volume applies on the way out";
}

TEST_F(AudioSourceTest, OwnClipPlaysForItsLength) {
    source->clip = &music;
    source->pitch = 2.f;  // one second of clip lasts half a second
    source->Play();
    // 20 ticks of 0.02 s at pitch 2 move the clip on by 0.8 s. Six more bring it to 1.04 s, past
    // its 1 s length, so it ends by itself.
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
    for (int i = 0; i < 6; ++i) engine.Tick(0.02f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // 1.2 s at pitch 2 covers 2.4 s of clip, so the loop has wrapped twice. The backend still sees
    // one looping play, and the earlier natural end sent it no stop.
    for (int i = 0; i < 60; ++i) engine.Tick(0.02f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->played, (std::vector<std::string>{"Music@1.00", "Music@1.00 loop", "stop"}));
}

TEST_F(AudioSourceTest, EachEnginePlaysThroughItsOwnBackendOnly) {
    Engine other;  // nothing installed: silent, even while it is the current engine
    other.CreateObject("elsewhere").AddComponent<AudioSource>().PlayOneShot(&shoot);
    // Constructing `other` made it the current engine, yet this play must go to the backend of the
    // engine that owns the source.
    source->PlayOneShot(&music);
    EXPECT_EQ(backend->played, (std::vector<std::string>{"Music@1.00"}));
}

TEST_F(AudioSourceTest, PlayLogKeepsTheMostRecent) {
    const int total = static_cast<int>(AudioSource::kPlayLogCapacity) + 5;
    for (int i = 0; i < total; ++i) {
        source->PlayOneShot(&shoot);
        engine.Tick(0.02f);
    }
    ASSERT_EQ(source->plays().size(), AudioSource::kPlayLogCapacity);
    // One play is made per frame, counting from 0, so the five beyond the capacity push out frames
    // 0 to 4 and the oldest one left is from frame 5.
    EXPECT_EQ(source->plays().front().frame, 5);
    EXPECT_EQ(source->plays().back().frame, total - 1);
    source->ClearPlays();
    EXPECT_TRUE(source->plays().empty());
}

}  // namespace
}  // namespace engine
