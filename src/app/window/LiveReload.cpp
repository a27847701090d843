#include "app/window/LiveReload.h"

#include <sstream>

#include "app/GameStart.h"
#include "data/Resources.h"
#include "game/levels/GameLevelSystem.h"

namespace app {
namespace {

std::string Listed(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& f : files) text += (text.empty() ? "" : ", ") + f;
    return text;
}

// The level the running session plays, counted from 1 as --level counts; `otherwise`
// when it has no level table.
int PlayedLevel(GameSession& running, int otherwise) {
    using GameAssets::Scripts::Level::GameLevelSystem;
    const std::vector<GameLevelSystem*> systems =
        running.engine().Service<data::Resources>().LoadAllAssets<GameLevelSystem>();
    return systems.empty() ? otherwise : systems.front()->CurrentLevelIndex() + 1;
}

}  // namespace

LiveReload::LiveReload(const Options& options, std::ostream& err)
    : options_(options),
      err_(err),
      contentRoot_(options.contentDir.empty() ? DefaultContentDir() : options.contentDir),
      watcher_(contentRoot_) {}

std::unique_ptr<GameSession> LiveReload::Poll(Clock::time_point now, GameSession& running) {
    if (now < nextLook_) return nullptr;
    nextLook_ = now + kLookEvery;
    const std::vector<std::string> changed = watcher_.Changed();
    if (changed.empty()) return nullptr;

    // The fresh session needs the save file; the running one plays no frame meanwhile.
    running.ReleaseSave();
    std::ostringstream why;
    auto fresh = std::make_unique<GameSession>();
    // A tried level reloads where play has got to, not where the command line started it
    // (without a save folder nothing else remembers that).
    Options options = options_;
    if (options.level > 0) options.level = PlayedLevel(running, options.level);
    if (!fresh->Start(options, why)) {
        err_ << "chamber-run: reloaded after a change to " << Listed(changed) << "\n";
        errorLines_.clear();
        return fresh;
    }
    // Dropped before the running one takes its save back.
    fresh.reset();
    running.ReopenSave();
    err_ << "chamber-run: " << Listed(changed) << ": not reloaded, the running level plays on:\n" << why.str();
    errorLines_.assign(1, "Not reloaded (" + Listed(changed) + "):");
    std::istringstream lines(why.str());
    // On the screen, files are named inside the content folder, as the designer sees them.
    const std::string root = contentRoot_ + "/";
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view prefix = "chamber-run: ";
        if (line.starts_with(prefix)) line.erase(0, prefix.size());
        if (line.starts_with(root)) line.erase(0, root.size());
        errorLines_.push_back(line);
    }
    return nullptr;
}

}  // namespace app
