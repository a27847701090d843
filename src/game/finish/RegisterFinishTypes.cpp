/*
 * Binds the finish and minigame components to their names in data files and publishes the banner
 * calls for wiring by string.
 */
#include "game/finish/RegisterFinishTypes.h"

#include "data/ComponentRegistry.h"
#include "game/finish/FinishManager.h"
#include "game/finish/FinishObject.h"
#include "game/finish/MiniGameArea.h"
#include "game/finish/MinigameManager.h"
#include "game/finish/Money.h"
#include "game/framework/signalry/MethodRegistry.h"

void RegisterFinishTypes(data::ComponentRegistry& registry) {
    registry.Register<MinigameManager>("MinigameManager");
    registry.Register<MiniGameArea>("MiniGameArea");
    registry.Register<FinishObject>("FinishObject");
    registry.Register<Money>("Money");
    registry.Register<FinishManager>("FinishManager");

    auto& methods = Signalry::MethodRegistry::Global();
    // Wiring can close a banner in two ways: through the manager, which picks the current area, or
    // directly on one particular area.
    methods.Add("MinigameManager", "CloseBanner", +[](MinigameManager& m) { m.CloseBanner(); });
    methods.Add("MiniGameArea", "CloseBanner", +[](MiniGameArea& a) { a.CloseBanner(); });
}
