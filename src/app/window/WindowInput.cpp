/*
 * Window events take two routes here. Pointer events are queued in pending_ and replayed in
 * arrival order as finger calls when Feed runs, while key and background changes reach the engine
 * at once. Queued positions stay in window coordinates, and ToScreen converts them only during the
 * replay.
 */
#include "app/window/WindowInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace app {

WindowInput::WindowInput(engine::Engine& engine) : engine_(engine) {
    pending_.reserve(16);
    engine_.Service<engine::Input>().AddSource(*this);
}

WindowInput::~WindowInput() { engine_.Service<engine::Input>().RemoveSource(*this); }

// With a 400x800 window and an 800x1600 screen, (100, 200) becomes (200, 1200): both scales are 2
// and y is flipped as 800 - 200. A size of zero or less counts as 1, which avoids dividing by zero
// and keeps the clamp bounds in order.
engine::Vector2 WindowInput::ToScreen(engine::Vector2 p) const {
    const float w = windowSize_.x > 0.f ? windowSize_.x : 1.f;
    const float h = windowSize_.y > 0.f ? windowSize_.y : 1.f;
    const float sx = static_cast<float>(engine::Screen::width()) / w;
    const float sy = static_cast<float>(engine::Screen::height()) / h;
    const float x = std::clamp(p.x, 0.f, w), y = std::clamp(p.y, 0.f, h);
    return {x * sx, (h - y) * sy};
}

void WindowInput::OnPointerDown(int pointer, engine::Vector2 p) {
    pending_.push_back({Pointer::Kind::Down, pointer, p});
}

void WindowInput::OnPointerMove(int pointer, engine::Vector2 p) {
    pending_.push_back({Pointer::Kind::Move, pointer, p});
}

void WindowInput::OnPointerUp(int pointer) { pending_.push_back({Pointer::Kind::Up, pointer, {}}); }

void WindowInput::Feed(engine::Input& input, int) {
    for (const Pointer& p : pending_) {
        switch (p.kind) {
            case Pointer::Kind::Down: input.PressFinger(p.pointer, ToScreen(p.at)); break;
            case Pointer::Kind::Move: input.MoveFinger(p.pointer, ToScreen(p.at)); break;
            case Pointer::Kind::Up: input.ReleaseFinger(p.pointer); break;
        }
    }
    pending_.clear();
}

void WindowInput::OnKey(engine::KeyCode key, bool down) { engine_.Service<engine::Input>().SetKey(key, down); }

void WindowInput::OnBackground(bool inBackground) {
    // Repeated reports of one state are dropped, so pause and resume strictly alternate, starting
    // with a pause.
    if (inBackground == inBackground_) return;
    inBackground_ = inBackground;
    if (inBackground) engine_.NotifyPause();
    else engine_.NotifyResume();
}

}  // namespace app
