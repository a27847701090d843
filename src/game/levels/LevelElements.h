#pragma once
// LevelElements: what the loader knows of the level scene in play: the scene, the
// EnvironmentRoot on one of its root objects, and the index it was asked for (the flat
// level index when the scene was already open, the scene number after a load). Weak
// references: both read empty once the scene is unloaded.
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/levels/EnvironmentRoot.h"

namespace GameAssets::Scripts::Level {

class LevelElements {
public:
    LevelElements() = default;
    LevelElements(int levelIndex, engine::Scene* scene, GameAssets::Scripts::Level::EnvironmentRoot* root)
        : levelIndex_(levelIndex), scene_(scene), root_(root) {}

    engine::Scene* Scene() const { return scene_.Get(); }
    // Null when no root object of the scene carries one.
    GameAssets::Scripts::Level::EnvironmentRoot* EnvironmentRoot() const { return root_.Get(); }
    int LevelIndex() const { return levelIndex_; }

private:
    int levelIndex_ = 0;
    engine::Ref<engine::Scene> scene_;
    engine::Ref<GameAssets::Scripts::Level::EnvironmentRoot> root_;
};

}  // namespace GameAssets::Scripts::Level
