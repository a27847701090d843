#include "app/HeadlessRunner.h"

#include "app/GameStart.h"
#include "app/EventTrace.h"
#include "engine/loop/Engine.h"

namespace app {

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Engine engine;
    EventTrace trace(engine, out);
    trace.SetEnabled(options.traceEvents);

    StartSettings settings;
    settings.contentDir = options.contentDir;
    settings.saveDir = options.saveDir;
    settings.seed = options.seed;
    if (auto error = StartGame(engine, settings)) {
        err << "chamber-run: " << *error << "\n";
        return 1;
    }
    constexpr float kDt = 1.f / 60.f;
    for (int i = 0; i < options.frames; ++i) engine.Tick(kDt);
    // The run ends the way an application does: what was saved is checkpointed.
    engine.NotifyQuit();
    out.flush();
    return 0;
}

}  // namespace app
