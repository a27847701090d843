/*
 * Adds three component types to the caller's registry, each under a string name.
 */
#include "services/RegisterServicesTypes.h"

#include "data/ComponentRegistry.h"
#include "services/PoolManager.h"
#include "services/PooledObject.h"
#include "services/VFXManager.h"

void RegisterServicesTypes(data::ComponentRegistry& registry) {
    // Names are plain literals without the namespace, so renaming a class leaves them unchanged.
    registry.Register<GameAssets::Scripts::PoolManager>("PoolManager");
    registry.Register<GameAssets::Scripts::PooledObject>("PooledObject");
    registry.Register<VFXManager>("VFXManager");
}
