/*
 * Registers the level components and assets by class name, then adds the methods that scene wiring
 * can call by class and method name. The strings are the lookup keys, so renaming one here breaks
 * data that still uses the old name.
 */
#include "game/levels/RegisterLevelsTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/levels/EnvironmentRoot.h"
#include "game/levels/GameLevel.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSystem.h"
#include "game/levels/Zoning.h"

void RegisterLevelsTypes(data::ComponentRegistry& registry) {
    using namespace GameAssets::Scripts::Level;
    registry.Register<LevelManager>("LevelManager");
    registry.Register<EnvironmentRoot>("EnvironmentRoot");
    registry.RegisterAsset<CorvelFramework::Game::LevelSystem::Level>("Level");
    registry.RegisterAsset<GameLevel>("GameLevel");
    registry.RegisterAsset<CorvelFramework::Game::LevelSystem::LevelSystem>("LevelSystem");
    registry.RegisterAsset<GameLevelSystem>("GameLevelSystem");
    registry.RegisterAsset<LevelLoader>("LevelLoader");
    registry.RegisterAsset<CorvelFramework::Game::Level::Zoning>("Zoning");

    // Entry points for scene wiring: buttons and fades end in these.
    using CorvelFramework::Game::Level::Zoning;
    using System = CorvelFramework::Game::LevelSystem::LevelSystem;
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns the captureless lambda into a plain function pointer. This entry ends
    // in the same loader method as the LevelLoader one below, but does nothing when the manager
    // has no loader.
    methods.Add("LevelManager", "LoadNextLevel", +[](LevelManager& m) { m.LoadNextLevel(); });
    methods.Add("LevelManager", "RestartLevel", +[](LevelManager& m) { m.RestartLevel(); });
    methods.Add("LevelLoader", "LoadNextLevel", +[](LevelLoader& l) { l.LoadNextLevel(); });
    methods.Add("LevelLoader", "RestartLevel", +[](LevelLoader& l) { l.RestartLevel(); });
    methods.Add("LevelLoader", "LoadPreviousLevel", +[](LevelLoader& l) { l.LoadPreviousLevel(); });
    // Both resets are declared on the base class, so the lambdas take the base type although the
    // entries are keyed by the derived class name.
    methods.Add("GameLevelSystem", "ResetLevel", +[](System& s) { s.ResetLevel(); });
    methods.Add("GameLevelSystem", "ResetChapter", +[](System& s) { s.ResetChapter(); });
    // This only stores the next index; the colours on screen change when ChangeSkin runs after it.
    methods.Add("Zoning", "IncreaseColorIndex", +[](Zoning& z) { z.IncreaseColorIndex(); });
    methods.Add("Zoning", "ChangeSkin", +[](Zoning& z) { z.ChangeSkin(); });
}
