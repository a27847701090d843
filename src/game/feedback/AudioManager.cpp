#include "game/feedback/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"

void AudioManager::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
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
}

void AudioManager::ToggleSound() {
    soundState = soundState == 1 ? 0 : 1;
    ApplyMute();
    engine::Prefs::SetInt(SOUND_KEY, soundState);
}

void AudioManager::Play(Audio audio) { PlayOn(audioSource.Get(), audio); }

void AudioManager::PlayShoot(Audio audio) { PlayOn(audioSource2.Get(), audio); }

void AudioManager::PlayOn(engine::AudioSource* source, Audio audio) {
    if (!source) return;
    for (const SFX& entry : sfx)
        if (entry.Audio == audio) {
            source->PlayOneShot(entry.Clip);
            return;
        }
}

void AudioManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "audioSource", audioSource);
    engine::Field(v, "audioSource2", audioSource2);
    engine::Field(v, "sfx", sfx);
}
