/*
 * Connects the main scene to the level assets: start-up asks the loader for a level, and a win on
 * the bus is recorded in the progression.
 */
#include "game/levels/LevelManager.h"

#include "game/core/EventManager.h"

namespace GameAssets::Scripts::Level {

void LevelManager::Awake() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->SubscribeEvent(GameEventType::GameWon, *this, [this] {
        if (levelSystem) levelSystem->MarkCurrentLevelWon();
    });
}

void LevelManager::Start() {
    // Loads the progression's current level, not always the first, so the reload after
    // LoadNextLevel brings up the new one.
    if (levelLoader) levelLoader->LoadFirstLevel();
}

void LevelManager::LoadNextLevel() {
    if (levelLoader) levelLoader->LoadNextLevel();
}

void LevelManager::RestartLevel() {
    if (levelLoader) levelLoader->RestartLevel();
}

// Counts from 1: index 4 gives 5, and no progression gives 1.
int LevelManager::GetCurrentLevelIndex() const { return levelSystem ? levelSystem->VirtualLevelIndexForUI() + 1 : 1; }

// Null also when the current entry is not a GameLevel.
GameLevel* LevelManager::GetCurrentLevel() const {
    return levelSystem ? dynamic_cast<GameLevel*>(levelSystem->Current()) : nullptr;
}

void LevelManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "levelLoader", levelLoader);
    engine::Field(v, "levelSystem", levelSystem);
}

}  // namespace GameAssets::Scripts::Level
