#pragma once
// SdlKeys: SDL key codes to the engine's keys.
#include "engine/input/KeyCode.h"

namespace platform::sdl2 {

// The engine key of an SDL keycode (SDL_Keycode), or KeyCode::None.
engine::KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace platform::sdl2
