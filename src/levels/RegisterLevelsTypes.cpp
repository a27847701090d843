/*
 * Puts the level types into the component registry under their names, two through Register and six
 * through RegisterAsset, in one call that keeps no state of its own.
 */
#include "levels/RegisterLevelsTypes.h"

#include "data/ComponentRegistry.h"
#include "levels/EnvironmentRoot.h"
#include "levels/GameLevel.h"
#include "levels/GameLevelSystem.h"
#include "levels/Level.h"
#include "levels/LevelLoader.h"
#include "levels/LevelManager.h"
#include "levels/LevelSystem.h"
#include "levels/Zoning.h"

void RegisterLevelsTypes(data::ComponentRegistry& registry) {
    using namespace GameAssets::Scripts::Level;
    registry.Register<LevelManager>("LevelManager");
    registry.Register<EnvironmentRoot>("EnvironmentRoot");
    // Needs its full namespace: the using directive above reaches just the names in
    // GameAssets::Scripts::Level.
    registry.RegisterAsset<CorvelFramework::Game::LevelSystem::Level>("Level");
    registry.RegisterAsset<GameLevel>("GameLevel");
    registry.RegisterAsset<CorvelFramework::Game::LevelSystem::LevelSystem>("LevelSystem");
    registry.RegisterAsset<GameLevelSystem>("GameLevelSystem");
    registry.RegisterAsset<LevelLoader>("LevelLoader");
    registry.RegisterAsset<CorvelFramework::Game::Level::Zoning>("Zoning");
}
