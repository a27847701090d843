#pragma once
// WebKeys: the keys of the browser's keyboard events (their layout-independent `code`,
// "KeyA", "Escape", "ArrowLeft" ...) in the engine's terms; None for keys the game
// does not know.
#include <string_view>

#include "engine/input/KeyCode.h"

namespace platform::web {

engine::KeyCode KeyFromDomCode(std::string_view code);

// Keys the page should keep doing its own thing with (reload, developer tools, focus).
bool BrowserKeepsKey(engine::KeyCode key);

}  // namespace platform::web
