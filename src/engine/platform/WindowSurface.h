#pragma once
// WindowSurface: the drawable the platform gives the game (a desktop window, a browser
// canvas): its size in pixels, presenting a finished frame, and the raw events of the
// window, pumped once per frame into a sink.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// What a window reports between frames; positions are window coordinates, origin at
// the top-left, as desktop systems give them.
class WindowEventSink {
public:
    virtual void OnPointerDown(int pointer, Vector2 windowPosition) = 0;
    virtual void OnPointerMove(int pointer, Vector2 windowPosition) = 0;
    virtual void OnPointerUp(int pointer) = 0;
    virtual void OnKey(KeyCode key, bool down) = 0;
    // The window went to the background (focus lost, minimised) or came back.
    virtual void OnBackground(bool inBackground) = 0;
    // The close button or the quit shortcut.
    virtual void OnQuitRequested() = 0;

protected:
    ~WindowEventSink() = default;
};

class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    // Size of the window in its own coordinates (what pointer positions use).
    virtual Vector2 windowSize() const = 0;
    // Size of the drawable in pixels (larger than windowSize on dense displays).
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // The display's safe area in drawable pixels, origin bottom-left, when it has one.
    virtual std::optional<Rect> safeArea() const = 0;

    // Delivers the events that arrived since the last call; returns at once.
    virtual void PumpEvents(WindowEventSink& sink) = 0;
    // Waits up to `milliseconds` for an event (a minimised window need not spin).
    virtual void WaitForEvent(int milliseconds) = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Whether Present waits for the display's refresh.
    virtual bool vsync() const = 0;
};

}  // namespace engine
