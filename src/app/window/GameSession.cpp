#include "app/window/GameSession.h"

#include "app/HeadlessRunner.h"
#include "app/RunStart.h"
#include "engine/input/Input.h"

namespace app {

std::optional<int> GameSession::Start(const Options& options, std::ostream& err) {
    if (!input_.Open(options, err)) return kExitUsage;
    input_.ApplyScreen();
    if (!StartFromOptions(engine_, input_.Seeded(options), err)) return kExitBadContent;
    input_.Attach(engine_.Service<engine::Input>());
    return std::nullopt;
}

}  // namespace app
