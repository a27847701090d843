#pragma once
// Shared by the level tests: a progression asset made in code (chapters of GameLevel
// entries and the four event assets) that records every event it raises.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/TypedGameEvent.h"
#include "game/levels/GameLevel.h"
#include "game/levels/GameLevelSystem.h"

namespace levelstest {

using GameAssets::Scripts::Level::GameLevel;
using GameAssets::Scripts::Level::GameLevelSystem;

class Progression {
public:
    // One chapter per entry of `chapterSizes`, restart point (restartChapter, restartLevel).
    explicit Progression(std::vector<int> chapterSizes, int restartChapter = 0, int restartLevel = 0) {
        for (int size : chapterSizes) {
            GameLevelSystem::SubLevel chapter;
            for (int i = 0; i < size; ++i) {
                levels.push_back(std::make_unique<GameLevel>());
                chapter.levels.push_back(levels.back().get());
            }
            system.levels.push_back(chapter);
        }
        system.restartChapterIndex = restartChapter;
        system.restartLevelIndex = restartLevel;
        system.onLevelsReset = &levelsReset;
        system.onChapterReset = &chapterReset;
        system.onLevelPassed = &levelPassed;
        system.onChapterPassed = &chapterPassed;
        levelsReset.AddListener(Signalry::Action<>::Of<&Progression::OnLevelsReset>(*this));
        chapterReset.AddListener(Signalry::Action<>::Of<&Progression::OnChapterReset>(*this));
        levelPassed.AddListener(Signalry::Action<int>::Of<&Progression::OnLevelPassed>(*this));
        chapterPassed.AddListener(Signalry::Action<int>::Of<&Progression::OnChapterPassed>(*this));
    }
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // The events raised since the last call, as "levelPassed(1)", "chapterReset" ...
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::unique_ptr<GameLevel>> levels;  // flat order
    Signalry::GameEvent levelsReset;
    Signalry::GameEvent chapterReset;
    Signalry::IntGameEvent levelPassed;
    Signalry::IntGameEvent chapterPassed;
    GameLevelSystem system;

private:
    void OnLevelsReset() { events.push_back("levelsReset"); }
    void OnChapterReset() { events.push_back("chapterReset"); }
    void OnLevelPassed(int level) { events.push_back("levelPassed(" + std::to_string(level) + ")"); }
    void OnChapterPassed(int chapter) { events.push_back("chapterPassed(" + std::to_string(chapter) + ")"); }

    std::vector<std::string> events;
};

}  // namespace levelstest
