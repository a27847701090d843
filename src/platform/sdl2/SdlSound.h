#pragma once
// SdlSound: the game's sound in a window: the clips synthesised into a mixer, the mixer
// installed as the engine's audio backend and played on SDL's audio device. Without a
// device the backend is not installed and the game is silent, saying nothing.
#include <span>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerBackend.h"
#include "platform/sdl2/SdlAudioDevice.h"

namespace engine {
class AudioClip;
}

namespace platform::sdl2 {

class SdlSound {
public:
    SdlSound() = default;
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Once. False (and silent) when no device opens.
    [[nodiscard]] bool Start(std::span<engine::AudioClip* const> clips);
    bool playing() const { return device_.isOpen(); }

private:
    engine::AudioMixer mixer_;
    engine::MixerBackend backend_{mixer_};
    SdlAudioDevice device_;  // last: closed before the mixer it reads goes
};

}  // namespace platform::sdl2
