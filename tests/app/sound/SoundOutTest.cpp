// The sound of whole levels as the bot plays them, written by --sound-out and measured
// with the EBU R128 meter: limited under −1 dBFS (sample peak), at the game's loudness,
// with music under it throughout, and the sound switch taking the music away.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRate = 48000;
constexpr double kCeilingDb = -1.0;
constexpr double kTargetLufs = -16.0, kLufsTolerance = 2.0;

struct Start {
    int level;  // 1-based, as the player counts
    int chapter, inChapter;
    bool soundOn = true;
    // What a player who got that far holds: the bot spends it in the shop before the level,
    // so the later levels' walls fall and their finishes are heard.
    float money = 0.f;
};

struct Sound {
    int status = -1;
    std::string err;
    std::vector<float> stereo;  // interleaved
    std::string bytes;

    std::size_t frames() const { return stereo.size() / 2; }
    // Frames where both channels are exactly zero.
    double SilentShare() const {
        std::size_t silent = 0;
        for (std::size_t f = 0; f < frames(); ++f) silent += stereo[2 * f] == 0.f && stereo[2 * f + 1] == 0.f;
        return frames() ? static_cast<double>(silent) / static_cast<double>(frames()) : 1.0;
    }
    bool AnyAtFullScale() const {
        for (float s : stereo)
            if (std::fabs(s) >= 1.f) return true;
        return false;
    }
};

struct Measured {
    double lufs = 0.0, peakDb = 0.0;
};

// The meter's integrated loudness and the louder channel's sample peak.
Measured Measure(const Sound& sound) {
    ebur128_state* meter = ebur128_init(2, kRate, EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    EXPECT_NE(meter, nullptr);
    Measured m;
    if (!meter) return m;
    EXPECT_EQ(ebur128_add_frames_float(meter, sound.stereo.data(), sound.frames()), EBUR128_SUCCESS);
    EXPECT_EQ(ebur128_loudness_global(meter, &m.lufs), EBUR128_SUCCESS);
    double left = 0.0, right = 0.0;
    ebur128_sample_peak(meter, 0, &left);
    ebur128_sample_peak(meter, 1, &right);
    m.peakDb = 20.0 * std::log10(std::max(left, right));
    ebur128_destroy(&meter);
    return m;
}

std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The bot plays one level from the given start; the WAV file is read back and its
// header checked.
Sound Play(const Start& start, unsigned long long seed = 1) {
    support::TempFolder folder;
    const std::string save = folder.Path("save");
    {
        std::filesystem::create_directories(save);
        auto store = engine::KeyValueStore::Open(std::filesystem::path(save) / engine::KeyValueStore::kFileName);
        store->SetInt("chapter", start.chapter);
        store->SetInt("level", start.inChapter);
        store->SetInt("virtualLevel", start.level - 1);
        store->SetInt("Sound", start.soundOn ? 1 : 0);
        if (start.money > 0.f) store->SetFloat("currency", start.money);
        store->Flush();
    }
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.buy = start.money > 0.f;
    o.seed = seed;
    o.saveDir = save;
    o.soundOutFile = folder.Path("run.wav");
    std::ostringstream out, err;
    Sound sound;
    sound.status = app::RunHeadless(o, out, err);
    sound.err = out.str() + err.str();
    std::ifstream in(o.soundOutFile, std::ios::binary);
    sound.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string& b = sound.bytes;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") || b.compare(36, 4, "data")) {
        ADD_FAILURE() << "not a WAV file: " << o.soundOutFile;
        return sound;
    }
    EXPECT_EQ(U16(b, 20), 3) << "32-bit float";
    EXPECT_EQ(U16(b, 22), 2) << "stereo";
    EXPECT_EQ(U32(b, 24), static_cast<std::uint32_t>(kRate));
    EXPECT_EQ(U32(b, 40), b.size() - 44) << "the header gives the samples written";
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    sound.stereo.resize((b.size() - 44) / sizeof(float));
    std::memcpy(sound.stereo.data(), b.data() + 44, sound.stereo.size() * sizeof(float));
    return sound;
}

TEST(SoundOutTest, TheBotsLevelsAreLimitedAtTheGamesLoudnessWithMusicThroughout) {
    for (const Start& start : {Start{1, 0, 0}, Start{6, 1, 1, true, 80.f}, Start{12, 2, 3, true, 200.f}}) {
        SCOPED_TRACE("level " + std::to_string(start.level));
        const Sound sound = Play(start);
        ASSERT_EQ(sound.status, 0) << sound.err;
        ASSERT_GT(sound.frames(), static_cast<std::size_t>(10 * kRate)) << "a level lasts longer than that";
        EXPECT_FALSE(sound.AnyAtFullScale());
        const Measured m = Measure(sound);
        EXPECT_LE(m.peakDb, kCeilingDb) << "sample peak";
        EXPECT_NEAR(m.lufs, kTargetLufs, kLufsTolerance) << "integrated loudness";
        EXPECT_LT(sound.SilentShare(), 0.05) << "digital silence";
        // Sounds sit where they happen on the screen: the channels are not one signal twice.
        double apart = 0.0;
        for (std::size_t f = 0; f < sound.frames(); ++f) apart += std::fabs(sound.stereo[2 * f] - sound.stereo[2 * f + 1]);
        EXPECT_GT(apart / static_cast<double>(sound.frames()), 1e-3) << "left and right differ";
    }
}

TEST(SoundOutTest, TheSoundSwitchTakesTheMusicAwayAndLeavesTheShots) {
    const Sound off = Play({1, 0, 0, false});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_GT(off.SilentShare(), 0.5) << "no music under the shots";
    EXPECT_FALSE(off.AnyAtFullScale());
    const Measured m = Measure(off);
    EXPECT_GT(m.lufs, -70.0) << "shots and reloads still play";
}

TEST(SoundOutTest, TheSameSeedAndInputWriteTheSameFile) {
    const Sound first = Play({1, 0, 0}, 7);
    const Sound again = Play({1, 0, 0}, 7);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_GT(first.bytes.size(), 44u);
    EXPECT_TRUE(first.bytes == again.bytes) << "the two files differ";
}

TEST(SoundOutTest, AFileThatCannotBeMadeStopsTheRunBeforeItPlays) {
    support::TempFolder folder;
    app::Options o;
    o.headless = true;
    o.frames = 5;
    o.saveDir = folder.Path("save");
    o.soundOutFile = folder.Path("no/such/folder/run.wav");
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(o, out, err), app::kExitCannotStart);
    EXPECT_EQ(err.str(), "chamber-run: cannot write " + o.soundOutFile + "\n");
}

}  // namespace
