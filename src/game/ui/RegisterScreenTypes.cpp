/*
 * Registers the types under fixed strings, then adds their callable methods to the global method
 * table under the same strings. Data refers to those strings, so renaming a C++ class must not
 * change them.
 */
#include "game/ui/RegisterScreenTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/ui/ParentFitter.h"
#include "game/ui/SafeArea.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/TutorialPanel.h"

void RegisterScreenTypes(data::ComponentRegistry& registry) {
    using namespace GameAssets::Scripts::UI;
    registry.Register<AppAssets::Scripts::SafeArea>("SafeArea");
    registry.Register<AppAssets::Scripts::ParentFitter>("ParentFitter");
    registry.Register<TutorialPanel>("TutorialPanel");
    // TutorialManager derives from data::Asset rather than Component, hence the separate
    // registration call.
    registry.RegisterAsset<TutorialManager>("TutorialManager");

    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns the captureless lambda into a plain function pointer.
    methods.Add("SafeArea", "Stop", +[](AppAssets::Scripts::SafeArea& s) { s.Stop(); });
    methods.Add("TutorialManager", "Show", +[](TutorialManager& m) { m.Show(); });
    methods.Add("TutorialManager", "ResetTutorials", +[](TutorialManager& m) { m.ResetTutorials(); });
}
