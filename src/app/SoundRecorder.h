#pragma once
// SoundRecorder: the sound of a fixed-frame run (headless or screenshot) written to a
// WAV file. It is the engine's audio backend, on a mixer of its own; at the end of each
// frame it mixes that frame's length of sound, so the file holds exactly what the mixer
// produced, the same for the same seed and input. Installed once the game has started,
// before its first frame.
#include <memory>
#include <ostream>
#include <string>

#include "app/WavWriter.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerBackend.h"

namespace engine {
class Engine;
}

namespace app {

class SoundRecorder final : public engine::AudioBackend {
public:
    static constexpr int kBlockFrames = 1024;

    // Installs a recorder into the engine's audio output, which then owns it; null (and
    // a line on err) when the file cannot be made.
    static SoundRecorder* Install(engine::Engine& engine, const std::string& path, std::ostream& err);

    void Play(const engine::AudioSource& source, const engine::AudioClip& clip, float volume, float pitch, float pan,
              bool looping) override {
        backend_.Play(source, clip, volume, pitch, pan, looping);
    }
    void Stop(const engine::AudioSource& source) override { backend_.Stop(source); }

    // Closes the file; false (and a line on err) when it was not written whole.
    [[nodiscard]] bool Finish(std::ostream& err);

private:
    SoundRecorder() = default;
    void MixFor(double seconds);

    engine::AudioMixer mixer_;
    engine::MixerBackend backend_{mixer_};
    WavWriter file_;
    std::string path_;
    double owed_ = 0.0;  // frames of sound the frames so far have made, not yet mixed
    bool writeFailed_ = false;
    float block_[kBlockFrames * engine::AudioMixer::kChannels] = {};
};

}  // namespace app
