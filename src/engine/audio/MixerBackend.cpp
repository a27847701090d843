/*
 * Links sources to the mixer by turning their plays and stops into commands. AddClips makes each
 * clip's samples and stores the mixer's number for it in ids_; Play looks that number up, and both
 * Play and Stop submit without waiting for a result.
 */
#include "engine/audio/MixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/MusicSynth.h"

namespace engine {

namespace {
// The address serves only as an identity, which the mixer compares and never reads through.
std::uintptr_t Key(const AudioSource& source) { return reinterpret_cast<std::uintptr_t>(&source); }
}  // namespace

// Null entries and clips already in ids_ are skipped, so a repeated clip is not synthesised twice.
void MixerBackend::AddClips(std::span<AudioClip* const> clips) {
    for (const AudioClip* clip : clips)
        if (clip && !Has(*clip))
            ids_.emplace(clip, mixer_.AddClip(clip->musicSeed != 0
                                                  ? MusicSynth::Compose(static_cast<std::uint32_t>(clip->musicSeed),
                                                                        mixer_.sampleRate())
                                                  : ClipSynth::Synthesise(clip->name(), clip->length,
                                                                          mixer_.sampleRate())));
}

void MixerBackend::Play(const AudioSource& source, const AudioClip& clip, float volume, float pitch, float pan,
                        bool looping) {
    const auto it = ids_.find(&clip);
    if (it == ids_.end()) return;
    // The source logs a play before it reaches the backend: its last record says
    // whether this is its own clip or a one-shot.
    const auto plays = source.plays();
    const bool own = !plays.empty() && !plays.back().oneShot && plays.back().clip == &clip;
    // An own clip at volume 0 still goes through, since its command also makes the mixer fade out
    // the source's previous own clip.
    if (!own && volume <= 0.f) return;  // a muted one-shot is never heard
    MixCommand c;
    c.kind = MixCommand::Kind::Play;
    c.clip = it->second;
    c.source = Key(source);
    c.volume = volume;
    c.pitch = pitch;
    c.pan = pan;
    c.looping = looping;
    c.own = own;
    mixer_.Submit(c);
}

void MixerBackend::Stop(const AudioSource& source) {
    MixCommand c;
    c.kind = MixCommand::Kind::Stop;
    c.source = Key(source);
    mixer_.Submit(c);
}

}  // namespace engine
