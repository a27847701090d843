#include "core/RegisterCoreTypes.h"

#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Managers.h"
#include "data/ComponentRegistry.h"

void RegisterCoreTypes(data::ComponentRegistry& registry) {
    registry.Register<EventManager>("EventManager");
    registry.Register<GameSettings>("GameSettings");
    registry.RegisterAsset<GameManager>("GameManager");
    registry.RegisterAsset<GameAssets::Scripts::GameConfig>("GameConfig");
    registry.RegisterAsset<CorvelFramework::Game::Managers>("Managers");
}
