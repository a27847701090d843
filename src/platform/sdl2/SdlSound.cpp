#include "platform/sdl2/SdlSound.h"

#include "engine/audio/AudioBackend.h"

namespace platform::sdl2 {

bool SdlSound::Start(std::span<engine::AudioClip* const> clips) {
    if (device_.isOpen()) return true;
    // The clips are made before the audio thread can read them.
    if (mixer_.clipCount() == 0) backend_.AddClips(clips);
    if (!device_.Open(mixer_)) return false;
    engine::AudioBackend::Set(&backend_);
    return true;
}

SdlSound::~SdlSound() {
    if (engine::AudioBackend::Get() == &backend_) engine::AudioBackend::Set(nullptr);
    device_.Close();
}

}  // namespace platform::sdl2
