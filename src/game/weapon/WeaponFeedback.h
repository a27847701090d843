#pragma once
// WeaponFeedback: the sounds and the vibration the weapon asks for, by the names of the
// audio manager's clip table. The audio and haptic managers belong to the interface
// library, which the weapon does not link yet: these three calls are where they plug in
// (AudioManager::PlayShoot for the shot channel, AudioManager::Play, and
// HapticManager::HapticFeedback with HapticType::Light).
enum class WeaponSound { Shoot, Reload, EvolveBullet };

class WeaponFeedback {
public:
    WeaponFeedback() = delete;

    // On the second audio source, which the sound switch never mutes.
    static void PlayShoot(WeaponSound sound);
    static void Play(WeaponSound sound);
    static void LightHaptic();
};
