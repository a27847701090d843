#pragma once
// AudioBackend: where sounds actually go: the platform's sound device, installed per
// engine in its AudioOutput.
namespace engine {

class AudioClip;
class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // volume: the final loudness 0..1 (source volume, one-shot scale, mute and listener
    // volume applied). looping only for the source's own clip.
    // pan: -1 left .. 1 right.
    virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, float pitch, float pan,
                      bool looping) = 0;
    // The source's own clip stopped (one-shots run to their end).
    virtual void Stop(const AudioSource& source) = 0;
};

}  // namespace engine
