#pragma once
// GameLevel: the game's level entry. It adds nothing to Level, but the loader only
// starts levels whose entry is a GameLevel.
#include "game/levels/Level.h"

namespace GameAssets::Scripts::Level {

class GameLevel final : public CorvelFramework::Game::LevelSystem::Level {};

}  // namespace GameAssets::Scripts::Level
