#pragma once
// MixerBackend: the engine's audio seam on an AudioMixer. Each clip gets its sound made
// by ClipSynth (or its music by MusicSynth) once, at start-up; plays then only send a
// command to the mixer, so a frame that plays sounds neither allocates nor waits. Clips
// it was not given are silent. Main thread only (the mixer's other side runs on the audio thread).
#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class MixerBackend final : public AudioBackend {
public:
    explicit MixerBackend(AudioMixer& mixer) : mixer_(mixer) {}

    // Before the mixer starts playing.
    void AddClips(std::span<AudioClip* const> clips);
    bool Has(const AudioClip& clip) const { return ids_.count(&clip) != 0; }

    void Play(const AudioSource& source, const AudioClip& clip, float volume, float pitch, float pan,
              bool looping) override;
    void Stop(const AudioSource& source) override;

private:
    AudioMixer& mixer_;
    std::unordered_map<const AudioClip*, std::uint32_t> ids_;
};

}  // namespace engine
