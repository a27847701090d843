/*
 * Ties class names used in data to C++ types, components and assets through separate calls, then
 * adds the GameManager methods that wiring can call by name. The strings must match those in the
 * data, so renaming a class does not call for changing them.
 */
#include "game/core/RegisterCoreTypes.h"

#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Managers.h"
#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"

void RegisterCoreTypes(data::ComponentRegistry& registry) {
    registry.Register<EventManager>("EventManager");
    registry.Register<GameSettings>("GameSettings");
    registry.RegisterAsset<GameManager>("GameManager");
    registry.RegisterAsset<GameAssets::Scripts::GameConfig>("GameConfig");
    registry.RegisterAsset<CorvelFramework::Game::Managers>("Managers");

    // Entry points that scene wiring calls (a loss is reachable only this way).
    auto& methods = Signalry::MethodRegistry::Global();
    // The leading plus turns the captureless lambda into a plain function pointer.
    methods.Add("GameManager", "StartGame", +[](GameManager& m) { m.StartGame(); });
    methods.Add("GameManager", "WinGame", +[](GameManager& m) { m.WinGame(); });
    methods.Add("GameManager", "LoseGame", +[](GameManager& m) { m.LoseGame(); });
}
