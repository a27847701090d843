#pragma once
// GameLevelSystem: the game's level progression asset. It adds nothing to LevelSystem;
// the game's components refer to this type.
#include "game/levels/LevelSystem.h"

namespace GameAssets::Scripts::Level {

class GameLevelSystem final : public CorvelFramework::Game::LevelSystem::LevelSystem {};

}  // namespace GameAssets::Scripts::Level
