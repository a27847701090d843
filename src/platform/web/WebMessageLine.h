#pragma once
// WebMessageLine: the page's line for what a player must read (a save kept only in
// memory, one moved aside, storage switched off). A page has no terminal, so the lines
// the log writes for the player come here too, as standard error shows them on the
// desktop: one at a time over the canvas, the newest in place of the last, until a tap
// puts it away. For its lifetime.
#include "engine/log/Log.h"

namespace platform::web {

class WebMessageLine {
public:
    WebMessageLine();
    ~WebMessageLine();
    WebMessageLine(const WebMessageLine&) = delete;
    WebMessageLine& operator=(const WebMessageLine&) = delete;

private:
    engine::Log::PlayerSink previous_;
};

}  // namespace platform::web
