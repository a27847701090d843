#pragma once
// AudioSource: plays clips from an object. Play/Stop drive the source's own clip, whose
// play state follows real (unscaled) time and the clip's length; PlayOneShot fires a
// clip that overlaps whatever plays and cannot be stopped. Each play is recorded in a
// short log of the most recent ones, for tests; a muted source still records (and plays
// silently).
#include <cstddef>
#include <span>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioBackend;
class AudioClip;

struct AudioPlayRecord {
    const AudioClip* clip;
    float volume;  // source volume times the one-shot scale; before mute and listener
    float pan;     // -1 left .. 1 right
    bool oneShot;
    bool muted;
    int frame;  // the engine's frame count when it was played
};

class AudioSource final : public Component {
public:
    static constexpr std::size_t kPlayLogCapacity = 32;

    AudioSource();

    AudioClip* clip = nullptr;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback speed
    float pan = 0.f;     // the own clip's place: -1 left .. 0 centre .. 1 right
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled

    void Play();
    void Stop();
    // pan: where between the speakers this one sounds, whatever the source's own.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f, float pan = 0.f);

    // The own clip is playing: started, not stopped, and (unless looping) not yet at its end.
    bool isPlaying() const;
    // Seconds into the own clip (wrapped when looping); 0 when not playing.
    float time() const;

    std::span<const AudioPlayRecord> plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    double Now() const;  // the engine's unscaled clock
    AudioBackend* Backend() const;  // this engine's, if one is installed
    void Record(const AudioClip* c, float v, float pan, bool oneShot);

    bool started_ = false;
    double startTime_ = 0.0;
    std::vector<AudioPlayRecord> plays_;
};

}  // namespace engine
