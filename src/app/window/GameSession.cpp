#include "app/window/GameSession.h"

#include "app/HeadlessRunner.h"
#include "app/RunStart.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"

namespace app {

std::optional<int> GameSession::Start(const Options& options, std::ostream& err) {
    if (!input_.Open(options, err)) return kExitUsage;
    // A window's screen is its drawable's, set frame by frame; a screenshot has the run's.
    if (!options.screenshotFile.empty()) input_.ApplyScreen();
    if (!StartFromOptions(engine_, input_.Seeded(options), err)) return kExitBadContent;
    input_.Attach(engine_.Service<engine::Input>());
    return std::nullopt;
}

void GameSession::ReleaseSave() {
    engine::Prefs& prefs = engine_.Service<engine::Prefs>();
    // A session playing in memory (a second copy on the save) owns no file.
    if (prefs.store().IsInMemory()) return;
    prefs.store().Flush();  // one more try for writes that failed, before the file changes hands
    releasedSave_ = prefs.store().File();
    prefs.Use(engine::KeyValueStore::OpenInMemory());
}

void GameSession::ReopenSave() {
    if (releasedSave_.empty()) return;
    engine_.Service<engine::Prefs>().Use(engine::KeyValueStore::Open(releasedSave_));
    releasedSave_.clear();
}

}  // namespace app
