/*
 * Registers the pool manager, the pooled object and the effects manager as components, each under
 * its class name without any namespace.
 */
#include "game/services/RegisterServicesTypes.h"

#include "data/ComponentRegistry.h"
#include "game/services/PoolManager.h"
#include "game/services/PooledObject.h"
#include "game/services/VFXManager.h"

void RegisterServicesTypes(data::ComponentRegistry& registry) {
    registry.Register<GameAssets::Scripts::PoolManager>("PoolManager");
    registry.Register<GameAssets::Scripts::PooledObject>("PooledObject");
    registry.Register<VFXManager>("VFXManager");
}
