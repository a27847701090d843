#include "app/GameTypes.h"

#include "game/core/RegisterCoreTypes.h"
#include "game/framework/raisers/RegisterFrameworkTypes.h"
#include "game/levels/RegisterLevelsTypes.h"
#include "game/services/RegisterServicesTypes.h"

namespace app {

void RegisterGameTypes(data::ComponentRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterServicesTypes(registry);
    RegisterLevelsTypes(registry);
}

}  // namespace app
