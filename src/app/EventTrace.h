#pragma once
// EventTrace: prints one line per game-wide event raised, with the frame it was raised
// in ("frame 3: LevelLoaded"). It follows every bus the main scene's reloads create.
#include <ostream>

#include "game/core/GameEventType.h"

namespace engine {
class Engine;
}

namespace app {

class EventTrace {
public:
    EventTrace(engine::Engine& engine, std::ostream& out);
    ~EventTrace();
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Also hands every event to `listener` (the bus has room for one observer only).
    using Listener = void (*)(GameEventType type, void* context);
    void SetListener(Listener listener, void* context) {
        listener_ = listener;
        listenerContext_ = context;
    }

private:
    engine::Engine& engine_;
    std::ostream& out_;
    bool enabled_ = false;
    Listener listener_ = nullptr;
    void* listenerContext_ = nullptr;
};

}  // namespace app
