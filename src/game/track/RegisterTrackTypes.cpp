#include "game/track/RegisterTrackTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/track/Gate.h"
#include "game/track/StackController.h"

void RegisterTrackTypes(data::ComponentRegistry& registry) {
    registry.Register<StackController>("StackController");
    registry.Register<Gate>("Gate");

    // Without callers in code: scene wiring ends in these.
    auto& methods = Signalry::MethodRegistry::Global();
    methods.Add("StackController", "DisableControls", +[](StackController& s) { s.DisableControls(); });
}
