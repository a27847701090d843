/*
 * Registers three feedback components under their data names, then adds the methods that can be
 * called by class and method name to the global method registry.
 */
#include "game/feedback/RegisterFeedbackTypes.h"

#include "data/ComponentRegistry.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/PlaySound.h"
#include "game/framework/signalry/MethodRegistry.h"

void RegisterFeedbackTypes(data::ComponentRegistry& registry) {
    using CorvelFramework::Game::Sound::PlaySound;
    registry.Register<AudioManager>("AudioManager");
    registry.Register<HapticManager>("HapticManager");
    registry.Register<PlaySound>("PlaySound");

    // Without callers in code: buttons end in these.
    auto& methods = Signalry::MethodRegistry::Global();
    methods.Add("AudioManager", "ToggleSound", +[](AudioManager& m) { m.ToggleSound(); });
    methods.Add("HapticManager", "ToggleHaptic", +[](HapticManager& m) { m.ToggleHaptic(); });
    methods.Add("PlaySound", "PlayRandom", +[](PlaySound& s) { s.PlayRandom(); });
    // The one entry here that takes an argument: the index comes from the caller, and
    // PlaySoundAtIndex ignores one outside the list.
    methods.Add("PlaySound", "PlaySoundAtIndex", +[](PlaySound& s, int index) { s.PlaySoundAtIndex(index); });
    methods.Add("PlaySound", "EnableSound", +[](PlaySound& s) { s.EnableSound(); });
    methods.Add("PlaySound", "DisableSound", +[](PlaySound& s) { s.DisableSound(); });
}
