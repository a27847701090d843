#pragma once
// AudioManager: plays the game's sound effects by name, from its clip table. The sound
// switch ("Sound" in the save store, 1 = on, default on) mutes only the primary source,
// and only from the first LevelLoaded on; shots and reloads play on the second source,
// which is never muted. A sound without an entry in the table is skipped.
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/feedback/SFX.h"

namespace engine {
class AudioSource;
}

class AudioManager final : public SceneSingleton<AudioManager> {
public:
    static constexpr std::string_view SOUND_KEY = "Sound";

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSource2;
    std::vector<SFX> sfx;

    int soundState = 1;  // 1 = sound on

    // Once, over whatever plays, on the primary source.
    void Play(Audio audio);
    // The same on the second source.
    void PlayShoot(Audio audio);
    // Flips the switch, applies it and stores it.
    void ToggleSound();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Reads the stored switch and applies it.
    void OnStart();
    void ApplyMute();
    void PlayOn(engine::AudioSource* source, Audio audio);
};
