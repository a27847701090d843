#include "platform/sdl2/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl2 {

namespace {
void FillSilence(void*, Uint8* stream, int bytes) { std::memset(stream, 0, static_cast<std::size_t>(bytes)); }
}  // namespace

bool SdlAudioDevice::Open() {
    if (device_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
    }
    // A driver that lists no device at all has nothing to open; trying would only make
    // ALSA print its complaints. (A negative count means the driver cannot tell.)
    if (SDL_GetNumAudioDevices(0) == 0) return false;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = FillSilence;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return false;
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl2
