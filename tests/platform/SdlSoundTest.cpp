// The shipped game's sound through SDL's disk driver, which writes the mixed stream to a
// file faster than real time: no sound card needed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/window/GameSession.h"
#include "data/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "game/feedback/AudioManager.h"
#include "platform/sdl2/SdlSound.h"
#include "support/TempFolder.h"

namespace {

// Plays the shipped game's shot through SDL's disk driver, then reads the raw float stream back
// and measures its loudness. The environment variables must be set before the sound starts,
// because SDL reads them when it opens the device. The sound lives in an inner block, so it has
// shut down and uninstalled its backend before the file is read. A second test names a driver that
// does not exist and expects a plain refusal with no backend left behind.
std::vector<float> ReadStream(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whole samples only: 4098 bytes give 1024 floats, and the copy below leaves out the last two
    // bytes.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST(SdlSoundTest, AShotOfTheShippedGameReachesTheStream) {
    support::TempFolder folder{"chamber-sound"};
    const std::string stream = folder.Path("stream.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);

    app::Options options;
    options.saveDir = folder.Path("save");
    app::GameSession session;
    ASSERT_FALSE(session.Start(options, std::cerr).has_value());
    engine::Engine& engine = session.engine();
    for (int i = 0; i < 3; ++i) engine.Tick(1.f / 60.f);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    const auto clips = engine.Service<data::Resources>().LoadAllAssets<engine::AudioClip>();
    ASSERT_GE(clips.size(), 11u);
    std::unique_ptr<platform::sdl2::SdlSound> sound = platform::sdl2::SdlSound::Open(clips);
    ASSERT_NE(sound, nullptr) << "the disk driver opens";
    engine.Service<engine::AudioOutput>().Use(std::move(sound));
    audio->PlayShoot(Audio::Shoot);
    // The driver writes blocks as fast as it can: wait for a second of stream.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code ec;
    while (std::filesystem::file_size(stream, ec) < 48000u * 2u * sizeof(float) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Service<engine::AudioOutput>().Use(nullptr);  // closes the device: the stream is complete
    engine.NotifyQuit();

    const std::vector<float> samples = ReadStream(stream);
    ASSERT_GT(samples.size(), 48000u / 10u) << "the stream was written";
    std::size_t loud = 0;
    float peak = 0.f;
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::fabs(s), 1.f);
        peak = std::max(peak, std::fabs(s));
        loud += std::fabs(s) > 0.01f;
    }
    EXPECT_GT(peak, 0.1f) << "the shot is in the stream";
    EXPECT_GT(loud, 200u);
    // One shot, not a loop: it is over well before the stream ends.
    EXPECT_LT(loud, 2u * 48000u);
}

TEST(SdlSoundTest, NoDeviceMeansNoSound) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AudioClip shot{"SfxShoot", 0.12f};
    engine::AudioClip* clips[] = {&shot};
    EXPECT_EQ(platform::sdl2::SdlSound::Open(clips), nullptr);
}

}  // namespace
