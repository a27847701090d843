#pragma once
// AudioManager: plays the game's sound effects by name, from its clip table, and the
// chapter's music loop. The sound switch ("Sound" in the save store, 1 = on, default on)
// mutes only the primary source and the music, and only from the first LevelLoaded on;
// shots and reloads play on the second source, which is never muted. A sound without
// an entry in the table is skipped. A sound played at a world point sits between the
// speakers where that point is on the screen; one without a point (the interface's) is
// centred.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/feedback/SFX.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioManager final : public SceneSingleton<AudioManager> {
public:
    static constexpr std::string_view SOUND_KEY = "Sound";
    // How far to the sides a sound at the screen's edge goes: phone speakers sit close
    // together, and a hard-panned shot would leave one ear empty.
    static constexpr float kPanWidth = 0.7f;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSource2;
    engine::Ref<engine::AudioSource> musicSource;
    std::vector<SFX> sfx;
    // One loop per chapter; chapters past the list play its last one.
    std::vector<engine::AudioClip*> music;

    int soundState = 1;  // 1 = sound on

    // Once, over whatever plays, on the primary source; centred, or placed by the world
    // point through the main camera.
    void Play(Audio audio);
    void Play(Audio audio, engine::Vector3 at);
    // The same on the second source.
    void PlayShoot(Audio audio);
    void PlayShoot(Audio audio, engine::Vector3 at);
    // Flips the switch, applies it and stores it.
    void ToggleSound();
    // The chapter whose music plays from the next LevelLoaded on.
    void SetChapter(int chapter) { chapter_ = chapter; }
    // -1 left .. 1 right: where the world point is across the main camera's view.
    static float PanAt(engine::Vector3 at);

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Reads the stored switch and applies it.
    void OnStart();
    void ApplyMute();
    // The chapter's loop while the sound is on; nothing while it is off.
    void UpdateMusic();
    void PlayOn(engine::AudioSource* source, Audio audio, float pan);
    float PileUpVolume(Audio audio, const engine::AudioClip* clip);

    struct RecentPlay {
        Audio audio{};
        double at = -1.0;  // unscaled seconds; below 0: never
    };
    // The last plays, oldest overwritten: enough to count the copies of one sound that
    // overlap at the fastest fire rate.
    std::array<RecentPlay, 24> recent_{};
    std::size_t nextRecent_ = 0;

    int chapter_ = 0;
};
