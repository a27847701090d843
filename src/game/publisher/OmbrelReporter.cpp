#include "game/publisher/OmbrelReporter.h"

#include <string>

#include "game/levels/LevelManager.h"
#include "game/publisher/AnalyticsRecord.h"

namespace {

// The number shown on screen (keeps growing after the chapters wrap); 1 without a
// level manager, as the manager itself answers without its progression.
int ShownLevel() {
    auto* levels = GameAssets::Scripts::Level::LevelManager::Instance();
    return levels ? levels->GetCurrentLevelIndex() : 1;
}

void Report(std::string_view levelEvent, ProgressionStatus status) {
    const int level = ShownLevel();
    AnalyticsRecord::Append(levelEvent, level);
    const std::string name = "Level" + std::to_string(level);
    AnalyticsRecord::Append("progression", std::nullopt, status, name);
}

}  // namespace

void OmbrelReporter::OnEnable() {
    AnalyticsRecord::Append("initialise");
    AnalyticsRecord::Append("trackAdRevenue");
}

void OmbrelReporter::OnGameStart() { Report("levelStarted", ProgressionStatus::Start); }

void OmbrelReporter::OnGameLost() { Report("levelFailed", ProgressionStatus::Fail); }

void OmbrelReporter::OnGameWon() { Report("levelCompleted", ProgressionStatus::Complete); }
