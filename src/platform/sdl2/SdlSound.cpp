#include "platform/sdl2/SdlSound.h"

namespace platform::sdl2 {

std::unique_ptr<SdlSound> SdlSound::Open(std::span<engine::AudioClip* const> clips) {
    std::unique_ptr<SdlSound> sound(new SdlSound());
    // The clips are made before the audio thread can read them.
    sound->backend_.AddClips(clips);
    if (!sound->device_.Open(sound->mixer_)) return nullptr;
    return sound;
}

SdlSound::~SdlSound() { device_.Close(); }

}  // namespace platform::sdl2
