/*
 * Makes the game's core types creatable by name from data files, two as components and three as
 * assets, and exposes three GameManager methods to calls by name. It has to run before content
 * naming these types is loaded, because the registry answers null for an unknown name.
 */
#include "core/RegisterCoreTypes.h"

#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Managers.h"
#include "data/ComponentRegistry.h"
#include "framework/signalry/MethodRegistry.h"

void RegisterCoreTypes(data::ComponentRegistry& registry) {
    registry.Register<EventManager>("EventManager");
    registry.Register<GameSettings>("GameSettings");
    registry.RegisterAsset<GameManager>("GameManager");
    registry.RegisterAsset<GameAssets::Scripts::GameConfig>("GameConfig");
    registry.RegisterAsset<CorvelFramework::Game::Managers>("Managers");

    // Entry points that scene wiring calls (a loss is reachable only this way).
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns each captureless lambda into a plain function pointer. The strings are
    // independent of the C++ names, so renaming a method here does not rename its entry.
    methods.Add("GameManager", "StartGame", +[](GameManager& m) { m.StartGame(); });
    methods.Add("GameManager", "WinGame", +[](GameManager& m) { m.WinGame(); });
    methods.Add("GameManager", "LoseGame", +[](GameManager& m) { m.LoseGame(); });
}
