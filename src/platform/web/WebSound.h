#pragma once
// WebSound: the game's sound in the browser: the clips synthesised into a mixer, the
// mixer installed as the engine's audio backend, and Web Audio asking it for each block.
// Browsers start audio only from a user gesture, so sound begins at the first touch or
// click; until then (and without Web Audio) plays only go to the mixer, unheard.
#include <span>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerBackend.h"

namespace engine {
class AudioClip;
}

namespace platform::web {

class WebSound {
public:
    // Frames per block Web Audio asks for: ~43 ms at 48 kHz. The page's thread mixes
    // it, so a block must outlast a long frame or the sound breaks up.
    static constexpr int kBlockFrames = 2048;

    WebSound() = default;
    ~WebSound();
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;

    // Once. False when the browser has no Web Audio (the game plays silently).
    [[nodiscard]] bool Start(std::span<engine::AudioClip* const> clips);
    // Whether the browser is playing what the mixer makes.
    static bool running();

private:
    static float* MixBlock(void* self, int frames);

    engine::AudioMixer mixer_;
    engine::MixerBackend backend_{mixer_};
    float block_[kBlockFrames * engine::AudioMixer::kChannels] = {};
    bool started_ = false;
};

}  // namespace platform::web
