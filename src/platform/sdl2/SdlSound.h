#pragma once
// SdlSound: the game's sound in a window: the clips synthesised into a mixer, played on
// SDL's audio device; installed as the engine's audio backend, which then owns it.
// Without a device there is no SdlSound and the game is silent, saying nothing.
#include <memory>
#include <span>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerBackend.h"
#include "platform/sdl2/SdlAudioDevice.h"

namespace engine {
class AudioClip;
}

namespace platform::sdl2 {

class SdlSound final : public engine::AudioBackend {
public:
    // Null when no device opens.
    static std::unique_ptr<SdlSound> Open(std::span<engine::AudioClip* const> clips);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void Play(const engine::AudioSource& source, const engine::AudioClip& clip, float volume, float pitch, float pan,
              bool looping) override {
        backend_.Play(source, clip, volume, pitch, pan, looping);
    }
    void Stop(const engine::AudioSource& source) override { backend_.Stop(source); }

private:
    SdlSound() = default;

    engine::AudioMixer mixer_;
    engine::MixerBackend backend_{mixer_};
    SdlAudioDevice device_;  // last: closed before the mixer it reads goes
};

}  // namespace platform::sdl2
