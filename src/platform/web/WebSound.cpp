/*
 * Feeds the game's mixer to the page's audio: Start fills the mixer, hands the page MixBlock with
 * this object as its user pointer, and then installs the backend.
 */
#include "platform/web/WebSound.h"

#include "engine/audio/AudioBackend.h"

extern "C" {
int chamber_web_audio_start(int sampleRate, int blockFrames, float* (*mix)(void*, int), void* user);
int chamber_web_audio_running();
}

namespace platform::web {

float* WebSound::MixBlock(void* self, int frames) {
    auto& sound = *static_cast<WebSound*>(self);
    if (frames <= 0 || frames > kBlockFrames) return nullptr;  // the page plays silence
    sound.mixer_.Mix(sound.block_, frames);
    return sound.block_;
}

bool WebSound::Start(std::span<engine::AudioClip* const> clips) {
    if (started_) return true;
    // After a failed start the clips are already in the mixer; a second try must not add them
    // twice.
    if (mixer_.clipCount() == 0) backend_.AddClips(clips);
    if (!chamber_web_audio_start(mixer_.sampleRate(), kBlockFrames, &WebSound::MixBlock, this)) return false;
    started_ = true;
    engine::AudioBackend::Set(&backend_);
    return true;
}

bool WebSound::running() { return chamber_web_audio_running() != 0; }

WebSound::~WebSound() {
    // Another backend may have been set since, and that one must stay.
    if (engine::AudioBackend::Get() == &backend_) engine::AudioBackend::Set(nullptr);
}

}  // namespace platform::web
