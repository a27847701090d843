#pragma once
// LevelLoader: plays the level the progression names. The main scene "Game" sits at
// build position 0 and level scene k ("Level" + k) at position k. A level is played by
// loading its scene additively beside the main scene; every change of level, forwards
// or a restart, reloads "Game" in single mode (which unloads the level scene too), and
// the fresh main scene's LevelManager then asks for the level again. When the level
// scene is ready, LevelLoaded is raised on the event bus.
//
// A level that cannot start (its scene has no EnvironmentRoot on a root object, could
// not be loaded, its progression has no entry there or one that is not a GameLevel, or
// no bus can carry LevelLoaded) raises nothing: the reason is reported once, on standard
// error even while the log is switched off, and kept in startError() for the window and
// the headless runner to show.
#include <functional>
#include <string>
#include <string_view>

#include "data/Asset.h"
#include "game/framework/signalry/GameEventBase.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelElements.h"
#include "game/levels/LevelSystem.h"
#include "game/levels/Zoning.h"

namespace GameAssets::Scripts::Level {

class LevelLoader final : public data::Asset {
public:
    static constexpr std::string_view MAIN_SCENE = "Game";

    // Loads the level scene of the current flat index, or uses it when it is already
    // open beside the main scene; LevelLoaded follows once it is ready.
    void LoadFirstLevel();
    // Advances the progression by one level, then reloads the main scene.
    void LoadNextLevel();
    // Reloads the main scene; the position is unchanged, so the same level comes back.
    void RestartLevel();
    // Moves the progression one level back, then reloads the main scene.
    void LoadPreviousLevel();

    GameLevel* CurrentLevel() const { return currentLevel; }
    const LevelElements& CurrentLevelElements() const { return currentLevelElements; }

    // Why the last level asked for cannot start; empty while it is loading or started.
    const std::string& startError() const { return startError_; }

    // The one-line reasons a level cannot start.
    static std::string MissingEnvironmentRootMessage(std::string_view sceneName);
    static std::string SceneNotLoadedMessage(std::string_view sceneName);
    static std::string NotAGameLevelMessage(std::string_view sceneName, int chapter, int level);
    static std::string NoLevelEntryMessage(std::string_view sceneName, int chapter, int level);
    static std::string NoBusMessage(std::string_view sceneName);

    void Fields(engine::FieldVisitor& v) override;

    // Editor data.
    CorvelFramework::Game::LevelSystem::LevelSystem* levelSystem = nullptr;
    Signalry::GameEventBase* onNextLevelLoaded = nullptr;  // never raised
    CorvelFramework::Game::Level::Zoning* zoning = nullptr;  // not used

private:
    // Level scene n, or level scene 1 past the last scene of the build; an open copy of
    // it is unloaded first.
    void LoadLevelAsync(int n, std::function<void(const LevelElements&)> onCompleted);
    void RaiseNextLevelLoaded();
    void ReloadMainScene();
    void ReportStartError(std::string message);

    LevelElements currentLevelElements;
    GameLevel* currentLevel = nullptr;
    std::string startError_;
};

}  // namespace GameAssets::Scripts::Level
