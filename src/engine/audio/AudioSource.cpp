/*
 * Keeps play state from a start time on the engine's unscaled clock, not from the device, so
 * isPlaying and time work with no backend installed. Play and PlayOneShot both pass through
 * Record, which logs the play and then hands it to the backend. That order matters, because
 * MixerBackend reads the newest log entry to tell an own clip from a one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace engine {

AudioSource::AudioSource() { plays_.reserve(kPlayLogCapacity); }

// Found, not made: a source that plays before anything was installed stays silent.
AudioBackend* AudioSource::Backend() const {
    const AudioOutput* output = gameObject().engine().FindService<AudioOutput>();
    return output ? output->backend() : nullptr;
}

double AudioSource::Now() const { return gameObject().engine().time().unscaledTime; }

void AudioSource::Record(const AudioClip* c, float v, float p, bool oneShot) {
    // Dropping the oldest entry first keeps the log within the capacity reserved by the
    // constructor.
    if (plays_.size() == kPlayLogCapacity) plays_.erase(plays_.begin());
    p = Mathf::Clamp(p, -1.f, 1.f);
    plays_.push_back(AudioPlayRecord{c, v, p, oneShot, mute, gameObject().engine().time().frameCount});
    AudioBackend* backend = Backend();
    // A play made while the listener is paused is logged but not sent, and nothing here sends it
    // later.
    if (backend && c && !AudioListener::pause())
        backend->Play(*this, *c, mute ? 0.f : Mathf::Clamp01(v) * AudioListener::volume(), pitch, p,
                      !oneShot && loop);
}

void AudioSource::Play() {
    if (!clip) return;
    started_ = true;
    startTime_ = Now();
    Record(clip, volume, pan, false);
}

void AudioSource::Stop() {
    if (!started_) return;
    started_ = false;
    if (AudioBackend* backend = Backend()) backend->Stop(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale, float oneShotPan) {
    if (!oneShot) return;
    Record(oneShot, volume * volumeScale, oneShotPan, true);
}

bool AudioSource::isPlaying() const {
    if (!started_ || !clip) return false;
    if (loop) return true;
    // At pitch 2 a 3-second clip ends after 1.5 seconds. Only the start time is stored, so a
    // changed pitch rescales all the time already elapsed.
    return static_cast<float>(Now() - startTime_) * pitch < clip->length;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.f;
    const float t = static_cast<float>(Now() - startTime_) * pitch;
    // With length 2, t = 5 wraps to 1; a zero length would make fmod return NaN.
    return loop && clip->length > 0.f ? std::fmod(t, clip->length) : t;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Fields(FieldVisitor& v) {
    Field(v, "clip", clip);
    Field(v, "volume", volume);
    Field(v, "pitch", pitch);
    Field(v, "pan", pan);
    Field(v, "loop", loop);
    Field(v, "mute", mute);
    Field(v, "playOnAwake", playOnAwake);
}

}  // namespace engine
