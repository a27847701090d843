/*
 * Holds the environment root's level hook, which does nothing with the level.
 */
#include "game/levels/EnvironmentRoot.h"

namespace GameAssets::Scripts::Level {

void EnvironmentRoot::Init(GameLevel*) {}

}  // namespace GameAssets::Scripts::Level
