#pragma once
// WindowInput: what the window reports, turned into the engine's terms. Pointers become
// fingers at screen pixels from the bottom-left (the window's coordinates scaled to the
// engine's screen, whatever the window's size); keys go to the keyboard; going to the
// background and coming back pause and resume the application; the close button and
// the quit shortcut raise a quit request the runner answers between frames.
//
// Pointers wait for the engine's next frame and become fingers when it asks for its
// input, at the window's size and on the screen that frame plays on: a resize reported
// in between maps them onto the new screen, where the frame (and its recording) has
// them. A drag that leaves the window goes on at its edge, as a finger does at a
// phone's: the screen has no pixels beyond, and an input script none either.
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/math/Vector2.h"
#include "engine/platform/WindowSurface.h"

namespace engine {
class Engine;
}

namespace app {

class WindowInput final : public engine::WindowEventSink, public engine::InputSource {
public:
    // Feeds the engine's Input until destroyed; the engine must outlive it.
    explicit WindowInput(engine::Engine& engine);
    ~WindowInput() override;
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // The window's size in its own coordinates; pointer positions are scaled by it.
    void SetWindowSize(engine::Vector2 size) { windowSize_ = size; }
    // A window position (origin top-left) in engine screen pixels (origin bottom-left),
    // brought onto the window first.
    engine::Vector2 ToScreen(engine::Vector2 windowPosition) const;

    bool quitRequested() const { return quitRequested_; }
    bool inBackground() const { return inBackground_; }

    void OnPointerDown(int pointer, engine::Vector2 windowPosition) override;
    void OnPointerMove(int pointer, engine::Vector2 windowPosition) override;
    void OnPointerUp(int pointer) override;
    void OnKey(engine::KeyCode key, bool down) override;
    void OnBackground(bool inBackground) override;
    void OnQuitRequested() override { quitRequested_ = true; }

    void Feed(engine::Input& input, int frame) override;

private:
    struct Pointer {
        enum class Kind { Down, Move, Up } kind;
        int pointer;
        engine::Vector2 at;  // in window coordinates
    };

    engine::Engine& engine_;
    engine::Vector2 windowSize_{1.f, 1.f};
    std::vector<Pointer> pending_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
};

}  // namespace app
