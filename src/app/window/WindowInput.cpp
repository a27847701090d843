#include "app/window/WindowInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace app {

engine::Vector2 WindowInput::ToScreen(engine::Vector2 p) const {
    const float w = windowSize_.x > 0.f ? windowSize_.x : 1.f;
    const float h = windowSize_.y > 0.f ? windowSize_.y : 1.f;
    const float sx = static_cast<float>(engine::Screen::width()) / w;
    const float sy = static_cast<float>(engine::Screen::height()) / h;
    // A drag that leaves the window goes on at its edge, as a finger does at a phone's:
    // the screen has no pixels beyond, and an input script none either.
    const float x = std::clamp(p.x, 0.f, w), y = std::clamp(p.y, 0.f, h);
    return {x * sx, (h - y) * sy};
}

void WindowInput::OnPointerDown(int pointer, engine::Vector2 p) {
    engine_.Service<engine::Input>().PressFinger(pointer, ToScreen(p));
}

void WindowInput::OnPointerMove(int pointer, engine::Vector2 p) {
    engine_.Service<engine::Input>().MoveFinger(pointer, ToScreen(p));
}

void WindowInput::OnPointerUp(int pointer) { engine_.Service<engine::Input>().ReleaseFinger(pointer); }

void WindowInput::OnKey(engine::KeyCode key, bool down) { engine_.Service<engine::Input>().SetKey(key, down); }

void WindowInput::OnBackground(bool inBackground) {
    if (inBackground == inBackground_) return;
    inBackground_ = inBackground;
    if (inBackground) engine_.NotifyPause();
    else engine_.NotifyResume();
}

}  // namespace app
