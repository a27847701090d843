#pragma once
// SdlAudioDevice: the sound card through SDL, when there is one. A failed open means the
// game plays without sound, silently (machines without a card are common in CI). The
// callback runs on SDL's audio thread and only asks the mixer for the next block.
namespace engine {
class AudioMixer;
}

namespace platform::sdl2 {

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Stereo float at the mixer's rate (SDL converts if the card wants another); false
    // when no device opens. The mixer must outlive the device (or its Close).
    [[nodiscard]] bool Open(engine::AudioMixer& mixer);
    void Close();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }

private:
    unsigned device_ = 0;
    int sampleRate_ = 0;
    bool subsystem_ = false;
};

}  // namespace platform::sdl2
