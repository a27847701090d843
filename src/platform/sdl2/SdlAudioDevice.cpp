#include "platform/sdl2/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace platform::sdl2 {

namespace {
constexpr int kBlockFrames = 512;  // ~11 ms at 48 kHz: short enough for a shot to feel immediate

void MixBlock(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * engine::AudioMixer::kChannels);
    static_cast<engine::AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

bool SdlAudioDevice::Open(engine::AudioMixer& mixer) {
    if (device_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
    }
    // A driver that lists no device at all has nothing to open; trying would only make
    // ALSA print its complaints. (A negative count means the driver cannot tell.)
    if (SDL_GetNumAudioDevices(0) == 0) return false;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = engine::AudioMixer::kChannels;
    want.samples = kBlockFrames;
    want.callback = MixBlock;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer always sees the format it asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return false;
    sampleRate_ = want.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl2
