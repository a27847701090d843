#include "game/levels/LevelLoader.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/core/EventManager.h"
#include "game/feedback/AudioManager.h"
#include "game/levels/LevelExtensions.h"
#include "rx/FrameScheduler.h"
#include "rx/Storage.h"

namespace GameAssets::Scripts::Level {

namespace {
// Spare stream blocks of every size kept for a level's play, besides as many as were
// ever in use at once (a level subscribes a few hundred pieces at most while it plays).
constexpr std::size_t kStreamSpares = 64;
// Subscribers a channel of the bus, and tasks a pass of the frame scheduler, may gain
// while the level plays (a start, a win, a panel's buttons); what grows with the level's
// objects (a subscription per loader bullet) is reserved by their owners.
constexpr std::size_t kChannelSpares = 16;
constexpr std::size_t kFrameTaskSpares = 32;
}  // namespace

std::string LevelLoader::MissingEnvironmentRootMessage(std::string_view sceneName) {
    return "Level scene '" + std::string(sceneName) +
           "' cannot start: none of its root objects carries an EnvironmentRoot.";
}

std::string LevelLoader::SceneNotLoadedMessage(std::string_view sceneName) {
    return "Level scene '" + std::string(sceneName) + "' cannot start: it could not be loaded.";
}

std::string LevelLoader::NotAGameLevelMessage(std::string_view sceneName, int chapter, int level) {
    return "Level scene '" + std::string(sceneName) + "' cannot start: its level entry (chapter " +
           std::to_string(chapter) + ", level " + std::to_string(level) + ") is not a GameLevel.";
}

std::string LevelLoader::NoLevelEntryMessage(std::string_view sceneName, int chapter, int level) {
    return "Level scene '" + std::string(sceneName) + "' cannot start: no level entry at chapter " +
           std::to_string(chapter) + ", level " + std::to_string(level) + ".";
}

std::string LevelLoader::NoBusMessage(std::string_view sceneName) {
    return "Level scene '" + std::string(sceneName) +
           "' cannot start: the main scene has no event bus with a LevelLoaded entry.";
}

void LevelLoader::LoadFirstLevel() {
    startError_.clear();
    const int index = levelSystem ? levelSystem->CurrentLevelIndex() : 0;
    // Open already only when it was opened together with the main scene.
    if (engine::Scene* open =
            engine::Engine::Current().scenes().GetSceneByName(LevelExtensions::LevelSceneName(index + 1))) {
        currentLevelElements = LevelExtensions::GetNextLevelElements(*open, index);
        RaiseNextLevelLoaded();
        return;
    }
    LoadLevelAsync(index + 1, [this](const LevelElements& elements) {
        currentLevelElements = elements;
        RaiseNextLevelLoaded();
    });
}

void LevelLoader::LoadLevelAsync(int n, std::function<void(const LevelElements&)> onCompleted) {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    // Past the last level scene play goes on with level scene 1. Only the count is
    // compared: a gap inside the build is not detected here.
    if (scenes.sceneCountInBuildSettings() < n + 1) n = 1;
    if (scenes.GetSceneByName(LevelExtensions::LevelSceneName(n))) scenes.UnloadSceneAsync(n);
    LevelExtensions::LoadLevelAsync(n, [this, n, onCompleted = std::move(onCompleted)](engine::Scene* scene) {
        if (!scene) {
            ReportStartError(SceneNotLoadedMessage(LevelExtensions::LevelSceneName(n)));
            return;
        }
        onCompleted(LevelExtensions::GetNextLevelElements(*scene, n));
    });
}

void LevelLoader::RaiseNextLevelLoaded() {
    const engine::Scene* scene = currentLevelElements.Scene();
    const std::string sceneName = scene ? scene->name() : std::string();
    CorvelFramework::Game::LevelSystem::Level* entry = levelSystem ? levelSystem->Current() : nullptr;
    auto* level = dynamic_cast<GameLevel*>(entry);
    if (!level) {
        const int chapter = levelSystem ? levelSystem->CurrentChapterIndex() : 0;
        const int inChapter = levelSystem ? levelSystem->CurrentLevelIndexInChapter() : 0;
        ReportStartError(entry ? NotAGameLevelMessage(sceneName, chapter, inChapter)
                               : NoLevelEntryMessage(sceneName, chapter, inChapter));
        return;
    }
    currentLevel = level;
    EnvironmentRoot* root = currentLevelElements.EnvironmentRoot();
    if (!root) {
        ReportStartError(MissingEnvironmentRootMessage(sceneName));
        return;
    }
    root->Init(currentLevel);
    EventManager* bus = EventManager::Instance();
    // Checked here, not left to the bus: its own complaint goes to the log, which a
    // shipped build has switched off, and the main menu would wait forever.
    const bool hasEntry = bus && std::any_of(bus->events.begin(), bus->events.end(), [](const GameEvents& e) {
                              return e.eventType == GameEventType::LevelLoaded;
                          });
    if (!hasEntry) {
        ReportStartError(NoBusMessage(sceneName));
        return;
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetChapter(levelSystem ? levelSystem->CurrentChapterIndex() : 0);
    // What the level's play subscribes (starts, wins, the first activations) finds its
    // storage ready; the spares are made here, in the frame that loads the level.
    rx::KeepSpares(kStreamSpares);
    bus->ReserveSubscribers(kChannelSpares);
    engine::Engine::Current().Service<rx::FrameScheduler>().Reserve(kFrameTaskSpares);
    bus->RaiseEvent(GameEventType::LevelLoaded);
}

void LevelLoader::LoadNextLevel() {
    if (levelSystem) levelSystem->ProceedToNextLevel();
    ReloadMainScene();
}

void LevelLoader::RestartLevel() { ReloadMainScene(); }

void LevelLoader::LoadPreviousLevel() {
    if (levelSystem) levelSystem->ProceedToPreviousLevel();
    ReloadMainScene();
}

void LevelLoader::ReloadMainScene() {
    // Single mode: every open scene goes, the level scene and the event bus included;
    // this asset and the progression live on.
    engine::Engine::Current().scenes().LoadSceneAsync(MAIN_SCENE, engine::LoadSceneMode::Single);
}

void LevelLoader::ReportStartError(std::string message) {
    // A player must see this even in a build that switched the log off.
    engine::Log::Alert(message);
    startError_ = std::move(message);
}

void LevelLoader::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "levelSystem", levelSystem);
    engine::Field(v, "onNextLevelLoaded", onNextLevelLoaded);
    engine::Field(v, "zoning", zoning);
}

}  // namespace GameAssets::Scripts::Level
