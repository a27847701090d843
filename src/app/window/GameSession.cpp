#include "app/window/GameSession.h"

#include "app/HeadlessRunner.h"
#include "app/RunStart.h"
#include "engine/input/Input.h"

namespace app {

std::optional<int> GameSession::Start(const Options& options, std::ostream& err) {
    engine::InputScript script;
    if (!ReadInputScript(options, script, err)) return kExitUsage;
    if (!StartFromOptions(engine_, options, err)) return kExitBadContent;
    if (!options.inputFile.empty()) player_.emplace(engine_.Service<engine::Input>(), std::move(script));
    return std::nullopt;
}

}  // namespace app
