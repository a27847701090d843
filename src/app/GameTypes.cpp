#include "app/GameTypes.h"

#include "core/RegisterCoreTypes.h"
#include "framework/RegisterFrameworkTypes.h"
#include "levels/RegisterLevelsTypes.h"
#include "services/RegisterServicesTypes.h"

namespace app {

void RegisterGameTypes(data::ComponentRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterServicesTypes(registry);
    RegisterLevelsTypes(registry);
}

}  // namespace app
