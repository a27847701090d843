/*
 * Sets up a scene in which tests can drive sound and vibration and read back what was played. The
 * constructor first writes the switches to the store, then creates the bus, the audio manager with
 * its sources and last the haptic manager. Tests raise events on the bus or call the managers,
 * then look at the plays of a source or the requests of the haptics service. The tables point at
 * the clip members, so a played clip is recognised by its address.
 */
#pragma once
// A scene with the bus, the audio manager (Money, Shoot and Reload in its table, on two
// sources, and two chapters' music on a third) and the haptic manager, on a save store holding the given switch values
// (none: a fresh install).
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/services/Haptics.h"
#include "engine/storage/Prefs.h"
#include "game/core/EventManager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "harness/GameHarness.h"

class FeedbackScene {
public:
    explicit FeedbackScene(std::optional<int> storedSound = std::nullopt,
                           std::optional<int> storedHaptic = std::nullopt) {
        // An absent value leaves the key unwritten, which is a different case from storing 0.
        if (storedSound) engine::Prefs::SetInt("Sound", *storedSound);
        if (storedHaptic) engine::Prefs::SetInt("Haptic", *storedHaptic);
        bus = &scene.CreateObject("Bus").AddComponent<EventManager>();
        bus->AddAllEventTypes();

        engine::SceneObject& audioObject = scene.CreateObject("Audio");
        // Kept inactive while the fields are filled, so AudioManager wakes at SetActive(true) with
        // its sources and tables in place.
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<AudioManager>();
        audio->audioSource = &Source("Primary", audioObject);
        audio->audioSource2 = &Source("Second", audioObject);
        audio->musicSource = &Source("Music", audioObject);
        audio->sfx = {SFX{Audio::Money, &money}, SFX{Audio::Shoot, &shoot}, SFX{Audio::Reload, &reload}};
        audio->music = {&chapterOne, &chapterTwo};
        audioObject.SetActive(true);
        haptics = &scene.CreateObject("Haptics").AddComponent<HapticManager>();
    }

    engine::AudioSource& primary() { return *audio->audioSource; }
    engine::AudioSource& second() { return *audio->audioSource2; }
    engine::AudioSource& music() { return *audio->musicSource; }
    engine::Haptics& vibrations() { return h.engine().Service<engine::Haptics>(); }

    // Must stay ahead of scene: members are built in declaration order, and scene is a reference
    // taken from h. The constructor body runs after both, so its Prefs writes find an engine.
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    engine::AudioClip money{"Money", 0.2f}, shoot{"Shoot", 0.1f}, reload{"Reload", 0.1f};
    engine::AudioClip chapterOne{"MusicOne", 8.f}, chapterTwo{"MusicTwo", 8.f};
    EventManager* bus = nullptr;
    AudioManager* audio = nullptr;
    HapticManager* haptics = nullptr;

private:
    engine::AudioSource& Source(const char* name, engine::SceneObject& parent) {
        auto& source = scene.CreateObject(name, &parent.transform()).AddComponent<engine::AudioSource>();
        // Cleared while the parent is still inactive, so no source starts by itself and plays()
        // holds only what the test caused.
        source.playOnAwake = false;
        return source;
    }
};
