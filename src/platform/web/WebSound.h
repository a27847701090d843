#pragma once
// WebSound: the game's sound in the browser: the clips synthesised into a mixer, and Web
// Audio asking it for each block; installed as the engine's audio backend, which then
// owns it (the page's engine lives as long as the page, and so does the page's hold on
// the mixer). Browsers start audio only from a user gesture, so sound begins at the
// first touch or click; until then plays only go to the mixer, unheard.
#include <memory>
#include <span>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerBackend.h"

namespace engine {
class AudioClip;
}

namespace platform::web {

class WebSound final : public engine::AudioBackend {
public:
    // Frames per block Web Audio asks for: ~43 ms at 48 kHz. The page's thread mixes
    // it, so a block must outlast a long frame or the sound breaks up.
    static constexpr int kBlockFrames = 2048;

    // Null when the browser has no Web Audio (the game plays silently).
    static std::unique_ptr<WebSound> Start(std::span<engine::AudioClip* const> clips);
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;
    // Whether the browser is playing what the mixer makes.
    static bool running();

    void Play(const engine::AudioSource& source, const engine::AudioClip& clip, float volume, float pitch, float pan,
              bool looping) override {
        backend_.Play(source, clip, volume, pitch, pan, looping);
    }
    void Stop(const engine::AudioSource& source) override { backend_.Stop(source); }

private:
    WebSound() = default;
    static float* MixBlock(void* self, int frames);

    engine::AudioMixer mixer_;
    engine::MixerBackend backend_{mixer_};
    float block_[kBlockFrames * engine::AudioMixer::kChannels] = {};
};

}  // namespace platform::web
