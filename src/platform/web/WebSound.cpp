/*
 * Lets the browser pull sound from the mixer: Start adds the clips, then gives the page MixBlock
 * and the object's address, and each MixBlock call mixes into the object's one block_.
 */
#include "platform/web/WebSound.h"

extern "C" {
int chamber_web_audio_start(int sampleRate, int blockFrames, float* (*mix)(void*, int), void* user);
int chamber_web_audio_running();
}

namespace platform::web {

float* WebSound::MixBlock(void* self, int frames) {
    auto& sound = *static_cast<WebSound*>(self);
    // block_ has room for 2048 frames; a larger request would write past its end.
    if (frames <= 0 || frames > kBlockFrames) return nullptr;  // the page plays silence
    sound.mixer_.Mix(sound.block_, frames);
    return sound.block_;
}

std::unique_ptr<WebSound> WebSound::Start(std::span<engine::AudioClip* const> clips) {
    std::unique_ptr<WebSound> sound(new WebSound());
    sound->backend_.AddClips(clips);
    if (!chamber_web_audio_start(sound->mixer_.sampleRate(), kBlockFrames, &WebSound::MixBlock, sound.get()))
        return nullptr;
    return sound;
}

bool WebSound::running() { return chamber_web_audio_running() != 0; }

}  // namespace platform::web
