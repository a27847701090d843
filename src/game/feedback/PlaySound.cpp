/*
 * Plays clips from a list on one source and keeps that source's mute in step with a stored switch.
 * PlayRandom and PlaySoundAtIndex both pick an entry and hand it to PlaySoundByClip, while
 * EnableSound and DisableSound set the mute and write the switch.
 */
#include "game/feedback/PlaySound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/storage/Prefs.h"

namespace CorvelFramework::Game::Sound {

// Going through the two setters also writes the state back, so a stored value such as 5 becomes 1
// and a missing one becomes 0.
void PlaySound::Awake() {
    if (IsActive())
        EnableSound();
    else
        DisableSound();
}

bool PlaySound::IsActive() const { return engine::Prefs::GetInt(soundKey, 0) == 0; }

void PlaySound::EnableSound() {
    if (engine::AudioSource* s = source.Get()) s->mute = false;
    engine::Prefs::SetInt(soundKey, 0);
}

void PlaySound::DisableSound() {
    if (engine::AudioSource* s = source.Get()) s->mute = true;
    engine::Prefs::SetInt(soundKey, 1);
}

void PlaySound::PlayRandom() {
    if (sounds.empty()) return;
    PlaySoundByClip(sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))]);
}

void PlaySound::PlaySoundAtIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sounds.size()) return;
    PlaySoundByClip(sounds[static_cast<std::size_t>(index)]);
}

void PlaySound::PlaySoundByClip(engine::AudioClip* clip) {
    if (engine::AudioSource* s = source.Get()) s->PlayOneShot(clip);
}

void PlaySound::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "sounds", sounds);
    engine::Field(v, "source", source);
}

}  // namespace CorvelFramework::Game::Sound
