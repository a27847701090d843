#pragma once
// PlaySound: a small reusable sound player with its own switch, "sound-enabled" in the
// save store, where 0 means on (the reverse of the game's other switches) and a fresh
// install is on. Its operations are entry points for scene wiring.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace CorvelFramework::Game::Sound {

class PlaySound final : public engine::Component {
public:
    static constexpr std::string_view soundKey = "sound-enabled";

    std::vector<engine::AudioClip*> sounds;
    engine::Ref<engine::AudioSource> source;

    // One of `sounds`, chosen uniformly; nothing when there are none.
    void PlayRandom();
    // Nothing for an index outside `sounds`.
    void PlaySoundAtIndex(int index);
    void PlaySoundByClip(engine::AudioClip* clip);
    void EnableSound();
    void DisableSound();
    bool IsActive() const;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace CorvelFramework::Game::Sound
