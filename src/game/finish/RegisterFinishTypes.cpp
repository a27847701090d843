/*
 * Registers the finish area's three component types under the names data files use; it adds no
 * callable methods.
 */
#include "game/finish/RegisterFinishTypes.h"

#include "data/ComponentRegistry.h"
#include "game/finish/FinishManager.h"
#include "game/finish/FinishObject.h"
#include "game/finish/Money.h"

void RegisterFinishTypes(data::ComponentRegistry& registry) {
    registry.Register<FinishObject>("FinishObject");
    registry.Register<Money>("Money");
    registry.Register<FinishManager>("FinishManager");
}
