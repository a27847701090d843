#include "app/window/GameSession.h"

#include <string_view>

#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "engine/input/Input.h"

namespace app {

std::optional<int> GameSession::Start(const Options& options, std::ostream& err) {
    engine::InputScript script;
    if (!options.inputFile.empty()) {
        engine::InputScriptError error;
        if (!script.LoadFile(options.inputFile, error)) {
            err << "chamber-run: " << error.message << "\n";
            return kExitUsage;
        }
    }
    StartSettings settings;
    settings.contentDir = options.contentDir;
    settings.saveDir = options.saveDir;
    settings.seed = options.seed;
    if (auto error = StartGame(engine_, settings)) {
        std::string_view lines = *error;
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            err << "chamber-run: " << lines.substr(0, end) << "\n";
            lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        }
        return kExitBadContent;
    }
    if (!options.inputFile.empty()) player_.emplace(engine_.Service<engine::Input>(), std::move(script));
    taps_.emplace(engine_);
    return std::nullopt;
}

}  // namespace app
