#pragma once
// EnvironmentRoot: marks the root object of a level scene's environment. The loader
// finds it among the scene's root objects; a level scene without one cannot start.
#include "engine/scene/Component.h"

namespace GameAssets::Scripts::Level {

class GameLevel;

class EnvironmentRoot final : public engine::Component {
public:
    // Receives the level when it becomes current; the environment needs nothing from it.
    void Init(GameLevel* level);
};

}  // namespace GameAssets::Scripts::Level
