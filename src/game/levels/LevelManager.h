#pragma once
// LevelManager: the main scene's entry to level loading. On its first frame it asks the
// loader for the level of the current position; the panels reach the loader and the
// level number through it. A win (GameWon) is stored in the progression at once, so a
// quit or a kill before Continue still goes on from the next level.
#include "game/core/SceneSingleton.h"
#include "game/levels/GameLevel.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelLoader.h"

namespace GameAssets::Scripts::Level {

class LevelManager final : public SceneSingleton<LevelManager> {
public:
    void Awake() override;
    void Start() override;

    void LoadNextLevel();
    void RestartLevel();
    // The level number the player sees: the virtual index + 1.
    int GetCurrentLevelIndex() const;
    // The current level entry when it is a GameLevel, else null.
    GameLevel* GetCurrentLevel() const;

    void Fields(engine::FieldVisitor& v) override;

    // Scene data.
    LevelLoader* levelLoader = nullptr;
    GameLevelSystem* levelSystem = nullptr;
};

}  // namespace GameAssets::Scripts::Level
