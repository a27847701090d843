/*
 * Routes sound effects to two sources and the chapter's loop to a third. The effect calls all end
 * in PlayOn, which looks the clip up in the table, takes its volume from PileUpVolume and gets its
 * pan from the caller. The effects and the music share soundState: LevelLoaded reads it from the
 * store, ToggleSound flips it, and both then go through ApplyMute, which also starts or stops the
 * music.
 */
#include "game/feedback/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"

void AudioManager::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // The handlers hold a Ref, so an event that comes after this object is gone does nothing.
    engine::Ref<AudioManager> self(this);
    bus->SubscribeEvent(GameEventType::GameWon, [self] {
        if (AudioManager* m = self.Get()) m->Play(Audio::Success);
    });
    bus->SubscribeEvent(GameEventType::LevelLoaded, [self] {
        if (AudioManager* m = self.Get()) m->OnStart();
    });
}

void AudioManager::OnStart() {
    soundState = engine::Prefs::GetInt(SOUND_KEY, 1);
    ApplyMute();
}

void AudioManager::ApplyMute() {
    // Any stored value but 1 counts as off.
    if (engine::AudioSource* source = audioSource.Get()) source->mute = soundState != 1;
    UpdateMusic();
}

void AudioManager::UpdateMusic() {
    engine::AudioSource* source = musicSource.Get();
    if (!source || music.empty()) return;
    // With three loops, chapter 5 plays index 2 and a negative chapter plays index 0. The list is
    // known to be non-empty here, so the upper bound is at least 0.
    engine::AudioClip* loop = music[static_cast<std::size_t>(std::clamp(chapter_, 0, static_cast<int>(music.size()) - 1))];
    source->mute = soundState != 1;
    if (source->mute) {
        source->Stop();
        return;
    }
    if (source->clip == loop && source->isPlaying()) return;  // a restart of the level keeps the tune going
    source->clip = loop;
    source->loop = true;
    source->Play();
}

void AudioManager::ToggleSound() {
    // Any value but 1 flips to 1, so a switch that was read as off turns on at the first press.
    soundState = soundState == 1 ? 0 : 1;
    ApplyMute();
    engine::Prefs::SetInt(SOUND_KEY, soundState);
}

float AudioManager::PanAt(engine::Vector3 at) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0.f;
    const engine::Vector3 p = camera->WorldToViewportPoint(at);
    if (p.z <= 0.f) return 0.f;  // behind the camera: nowhere on the screen
    // Viewport x 0.75 gives 0.5 across and a pan of 0.35; a point beyond the right edge stays at
    // 0.7.
    const float across = p.x * 2.f - 1.f;
    return engine::Mathf::Clamp(across, -1.f, 1.f) * kPanWidth;
}

void AudioManager::Play(Audio audio) { PlayOn(audioSource.Get(), audio, 0.f); }
void AudioManager::Play(Audio audio, engine::Vector3 at) { PlayOn(audioSource.Get(), audio, PanAt(at)); }
void AudioManager::PlayShoot(Audio audio) { PlayOn(audioSource2.Get(), audio, 0.f); }
void AudioManager::PlayShoot(Audio audio, engine::Vector3 at) { PlayOn(audioSource2.Get(), audio, PanAt(at)); }

void AudioManager::PlayOn(engine::AudioSource* source, Audio audio, float pan) {
    if (!source) return;
    for (const SFX& entry : sfx)
        if (entry.Audio == audio) {
            source->PlayOneShot(entry.Clip, PileUpVolume(audio, entry.Clip), pan);
            return;
        }
}

float AudioManager::PileUpVolume(Audio audio, const engine::AudioClip* clip) {
    // Copies of one sound still ringing lower the next one, so that a sound piled up on
    // itself (a gun firing faster than its shot dies away) keeps about the power of one
    // copy: a faster gun sounds denser, not louder.
    const double now = engine::Time::unscaledTime();
    // Without a clip nothing counts as ringing, and the volume stays 1.
    const double ringing = clip ? static_cast<double>(clip->length) : 0.0;
    int sounding = 0;
    for (const RecentPlay& p : recent_)
        if (p.audio == audio && p.at >= 0.0 && now - p.at < ringing) ++sounding;
    // Stored only after the count, so the new copy is not taken for one still ringing.
    recent_[nextRecent_] = RecentPlay{audio, now};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    // Three copies still ringing make this one the fourth, at 1 / sqrt(4) = 0.5.
    return 1.f / std::sqrt(static_cast<float>(sounding + 1));
}

void AudioManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "audioSource", audioSource);
    engine::Field(v, "audioSource2", audioSource2);
    engine::Field(v, "musicSource", musicSource);
    engine::Field(v, "sfx", sfx);
    engine::Field(v, "music", music);
}
