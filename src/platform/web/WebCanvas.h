#pragma once
// WebCanvas: the page's canvas as the game's surface. Touches (every finger of a
// multi-touch) and the mouse on the canvas become pointers, the page's keys keys; the
// page's visibility is the
// application going to the background and back. The browser calls our handlers between
// frames: they only queue, and PumpEvents hands the queue to the frame's sink, except
// going to the background, which reaches the sink at once because a hidden page gets no
// more frames to deliver it in (the save is checkpointed there).
//
// Sizes: windowSize is the canvas' CSS size (what pointer positions use); the drawable
// is that size times the device pixel ratio, capped (see CanvasLayout).
#include <array>
#include <cstddef>

#include "engine/platform/WindowSurface.h"
#include "platform/web/CanvasLayout.h"
#include "platform/web/PointerQueue.h"

namespace platform::web {

class WebCanvas final : public engine::WindowSurface {
public:
    // Registers the handlers on the element with id "canvas".
    WebCanvas();
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Reads the canvas' CSS size and resizes its drawable to fit; once per frame, first.
    void Fit();

    engine::Vector2 windowSize() const override { return cssSize_; }
    int pixelWidth() const override { return drawable_.width; }
    int pixelHeight() const override { return drawable_.height; }
    std::optional<engine::Rect> safeArea() const override { return safeArea_; }
    void PumpEvents(engine::WindowEventSink& sink) override;
    void WaitForEvent(int) override {}  // the browser calls us; nothing to wait for
    void Present() override {}          // the browser shows the frame when the callback returns
    bool vsync() const override { return true; }

    // From the browser's handlers.
    PointerQueue& pointers() { return pointers_; }
    void Key(engine::KeyCode key, bool down);
    void VisibilityChanged(bool hidden);

private:
    engine::Vector2 cssSize_{1.f, 1.f};
    DrawableSize drawable_;
    std::optional<engine::Rect> safeArea_;
    PointerQueue pointers_;
    struct KeyEvent {
        engine::KeyCode key = engine::KeyCode::None;
        bool down = false;
    };
    std::array<KeyEvent, 32> keys_{};  // a frame's worth; more are dropped
    std::size_t keysQueued_ = 0;
    std::array<bool, static_cast<std::size_t>(engine::KeyCode::Count)> held_{};
    engine::WindowEventSink* sink_ = nullptr;  // the last frame's; the same for the page's life
};

}  // namespace platform::web
