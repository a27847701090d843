#pragma once
// SdlAudioDevice: the sound card through SDL, when there is one. A failed open means the
// game plays without sound, silently (machines without a card are common in CI). The
// callback runs on SDL's audio thread; it plays silence until a mixer is attached.
namespace platform::sdl2 {

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // 48 kHz stereo float; false when no device opens.
    bool Open();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }

private:
    unsigned device_ = 0;
    int sampleRate_ = 0;
    bool subsystem_ = false;
};

}  // namespace platform::sdl2
