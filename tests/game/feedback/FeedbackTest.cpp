// The sound and vibration services: the audio sources and the music under the sound
// switch, where sounds sit between the speakers, the vibration patterns, and the small
// sound player with its reversed switch.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/feedback/FeedbackScene.h"
#include "game/feedback/PlaySound.h"
#include "harness/GameHarness.h"

namespace {

TEST(FeedbackTest, WithSoundOffShotsAndReloadsAreStillHeardOnTheSecondSource) {
    // Sound is stored as 0, which is off; the haptic switch stays unset.
    FeedbackScene s(0);
    s.bus->RaiseEvent(GameEventType::LevelLoaded);
    s.audio->Play(Audio::Money);
    s.audio->PlayShoot(Audio::Shoot);
    s.audio->PlayShoot(Audio::Reload);
    s.audio->Play(Audio::GateHit);  // no clip in the table: skipped
    s.bus->RaiseEvent(GameEventType::GameWon);  // Success has no clip either

    // Money is still played, only muted: the switch silences the primary source and does not skip
    // the call. GateHit and Success leave no entry, so the count stays at one.
    ASSERT_EQ(s.primary().plays().size(), 1u);
    EXPECT_EQ(s.primary().plays()[0].clip, &s.money);
    EXPECT_TRUE(s.primary().plays()[0].muted);
    ASSERT_EQ(s.second().plays().size(), 2u);
    EXPECT_EQ(s.second().plays()[0].clip, &s.shoot);
    EXPECT_EQ(s.second().plays()[1].clip, &s.reload);
    for (const auto& play : s.second().plays()) EXPECT_FALSE(play.muted);
}

TEST(FeedbackTest, TheChaptersMusicLoopsWhileTheSoundIsOnAndTheSwitchStopsIt) {
    FeedbackScene s;
    EXPECT_FALSE(s.music().isPlaying()) << "no music before a level is loaded";
    // Chapters count from 0, so 1 means chapterTwo.
    s.audio->SetChapter(1);
    s.bus->RaiseEvent(GameEventType::LevelLoaded);
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_EQ(s.music().clip, &s.chapterTwo);
    EXPECT_TRUE(s.music().loop);
    s.bus->RaiseEvent(GameEventType::LevelLoaded);  // the level again: the tune goes on
    // A restart would have added a second entry, so one entry means the loop was left running.
    EXPECT_EQ(s.music().plays().size(), 1u);

    s.audio->ToggleSound();
    EXPECT_FALSE(s.music().isPlaying()) << "the switch stops the music";
    s.audio->Play(Audio::Money);
    EXPECT_TRUE(s.primary().plays().back().muted);
    s.audio->SetChapter(7);  // past the list: its last loop
    // No LevelLoaded follows: turning the sound back on starts the music by itself, with the
    // chapter that was set while it was silent.
    s.audio->ToggleSound();
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_EQ(s.music().clip, &s.chapterTwo);
    s.audio->SetChapter(0);
    s.bus->RaiseEvent(GameEventType::LevelLoaded);
    EXPECT_EQ(s.music().clip, &s.chapterOne) << "a new chapter, its own loop";
    EXPECT_FALSE(s.music().plays().back().muted);
}

TEST(FeedbackTest, ASoundIsPlacedWhereItHappensOnTheScreenAndTheInterfacesIsCentred) {
    FeedbackScene s;
    s.scene.CreateObject("Camera").AddComponent<engine::Camera>();  // at the origin, looking along +z
    // The bounds for the accepted pan; where low equals high, the value must be exact.
    struct Case {
        engine::Vector3 at;
        float low, high;
    };
    // Left of the camera pans below zero and right of it above. A point straight ahead gives 0
    // whatever its height, one 400 units to the left is held at -kPanWidth, and one behind the
    // camera at z -10 is centred, not placed to a side.
    for (const Case& c : {Case{{-4, 0, 10}, -AudioManager::kPanWidth, -0.1f}, Case{{4, 0, 10}, 0.1f, AudioManager::kPanWidth},
                          Case{{0, 2, 10}, 0.f, 0.f}, Case{{-400, 0, 10}, -AudioManager::kPanWidth, -AudioManager::kPanWidth},
                          Case{{4, 0, -10}, 0.f, 0.f}}) {
        s.audio->Play(Audio::Money, c.at);
        const float pan = s.primary().plays().back().pan;
        EXPECT_GE(pan, c.low) << c.at.x << "," << c.at.z;
        EXPECT_LE(pan, c.high) << c.at.x << "," << c.at.z;
    }
    s.audio->PlayShoot(Audio::Shoot, {3, 0, 10});
    EXPECT_GT(s.second().plays().back().pan, 0.1f) << "shots too";
    // Played without a position, as the interface's sounds are, so it must be centred even after
    // the placed ones.
    s.audio->Play(Audio::Money);
    EXPECT_EQ(s.primary().plays().back().pan, 0.f);
}

TEST(FeedbackTest, ASoundPiledUpOnItselfKeepsThePowerOfOneCopy) {
    FeedbackScene s;
    // Reads the newest play at the time of the call, so it has to be called right after the sound
    // in question.
    const auto volume = [&] { return s.second().plays().back().volume; };
    s.audio->PlayShoot(Audio::Shoot);
    EXPECT_FLOAT_EQ(volume(), 1.f);
    s.audio->PlayShoot(Audio::Reload);
    EXPECT_FLOAT_EQ(volume(), 1.f) << "another sound does not count";
    // No frame has run since the first shot, so it still sounds. The volume is one over the square
    // root of the copies sounding, this one included: two give about 0.707 and three about 0.577.
    // The Reload in between is not counted.
    s.audio->PlayShoot(Audio::Shoot);
    EXPECT_NEAR(volume(), 1.f / std::sqrt(2.f), 1e-5f);
    s.audio->PlayShoot(Audio::Shoot);
    EXPECT_NEAR(volume(), 1.f / std::sqrt(3.f), 1e-5f) << "power of the three: about one copy's";
    s.h.Step(12);  // 0.2 s: the shots (0.1 s) have died away
    s.audio->PlayShoot(Audio::Shoot);
    EXPECT_FLOAT_EQ(volume(), 1.f);
}

TEST(FeedbackTest, EachVibrationPlaysItsPatternWithoutFallingBackToAPlainVibration) {
    FeedbackScene s;
    struct Case {
        HapticType type;
        engine::HapticPattern pattern;
    };
    // The cast gives a value other than the five listed before it, which must end up as
    // LightImpact.
    for (Case c : {Case{HapticType::Light, engine::HapticPattern::LightImpact},
                   Case{HapticType::Medium, engine::HapticPattern::MediumImpact},
                   Case{HapticType::Heavy, engine::HapticPattern::HeavyImpact},
                   Case{HapticType::Success, engine::HapticPattern::Success},
                   Case{HapticType::Failure, engine::HapticPattern::Failure},
                   Case{static_cast<HapticType>(9), engine::HapticPattern::LightImpact}}) {
        // Requests pile up in the service, so they are cleared for the count of one below to cover
        // this case alone.
        s.vibrations().ClearRequests();
        s.haptics->HapticFeedback(c.type);
        ASSERT_EQ(s.vibrations().requests().size(), 1u);
        EXPECT_EQ(s.vibrations().requests()[0].pattern, c.pattern) << static_cast<int>(c.type);
        EXPECT_FALSE(s.vibrations().requests()[0].vibrateFallback);
    }
}

TEST(FeedbackTest, TheSoundPlayerReadsItsReversedSwitchWhenCreated) {
    struct Case {
        std::optional<int> stored;
        bool muted;
        int storedAfter;
    };
    // The key holds 1 for muted, despite its name. A missing key counts as 0 and is written as 0,
    // while 5 counts as muted and is written back as 1.
    for (Case c : {Case{std::nullopt, false, 0}, Case{0, false, 0}, Case{1, true, 1}, Case{5, true, 1}}) {
        harness::GameHarness h;
        // Must be stored before the player wakes, as it reads the switch then.
        if (c.stored) engine::Prefs::SetInt("sound-enabled", *c.stored);
        engine::AudioClip a("A", 0.1f), b("B", 0.1f);
        engine::SceneObject& o = h.CodeScene().CreateObject("Player");
        // Inactive until the source and the sounds are set, because on waking the player mutes its
        // source according to the store.
        o.SetActive(false);
        auto& source = o.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        auto& player = o.AddComponent<CorvelFramework::Game::Sound::PlaySound>();
        player.source = &source;
        player.sounds = {&a, &b};
        o.SetActive(true);
        EXPECT_EQ(source.mute, c.muted);
        // The default of -7 matches none of the expected values, so a key that the player failed
        // to write is noticed.
        EXPECT_EQ(engine::Prefs::GetInt("sound-enabled", -7), c.storedAfter);

        player.PlaySoundAtIndex(1);
        player.PlaySoundAtIndex(2);  // past the end: nothing
        // Indexes count from 0, so 1 picks the second clip. This holds in the muted cases too: a
        // muted source still records its plays.
        ASSERT_EQ(source.plays().size(), 1u);
        EXPECT_EQ(source.plays()[0].clip, &b);
    }
}

}  // namespace
