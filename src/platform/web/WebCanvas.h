#pragma once
// WebCanvas: the page's canvas as the game's surface. Touches (every finger of a
// multi-touch) and the mouse on the canvas become pointers; the page's visibility is the
// application going to the background and back. The browser calls our handlers between
// frames: they only queue, and PumpEvents hands the queue to the frame's sink, except
// going to the background, which reaches the sink at once because a hidden page gets no
// more frames to deliver it in (the save is checkpointed there).
//
// Sizes: windowSize is the canvas' CSS size (what pointer positions use); the drawable
// is that size times the device pixel ratio, capped (see FitDrawable) so a dense phone
// screen does not cost more fill than a frame's budget allows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/platform/WindowSurface.h"

namespace platform::web {

// The drawable for a canvas of cssWidth x cssHeight CSS pixels on a display with
// `pixelRatio` device pixels each: at most 2 device pixels per CSS pixel and at most
// kMaxDrawableHeight rows, aspect kept, never below 1 x 1.
struct DrawableSize {
    int width = 1;
    int height = 1;
};
inline constexpr int kMaxDrawableHeight = 1600;
DrawableSize FitDrawable(double cssWidth, double cssHeight, double pixelRatio);

// The canvas' safe rectangle in drawable pixels, origin bottom-left, from its insets in
// CSS pixels (left, top, right, bottom); none when nothing is cut off.
std::optional<engine::Rect> SafeRectFromInsets(const std::array<double, 4>& insets, engine::Vector2 cssSize,
                                               DrawableSize drawable);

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
    std::optional<engine::Rect> safeArea() const override;
    void PumpEvents(engine::WindowEventSink& sink) override;
    void WaitForEvent(int) override {}  // the browser calls us; nothing to wait for
    void Present() override {}          // the browser shows the frame when the callback returns
    bool vsync() const override { return true; }

    // Handler side (called from the browser's event callbacks).
    void QueuePointer(int kind, int pointer, engine::Vector2 at);
    void TouchChanged(int kind, std::int64_t identifier, engine::Vector2 at);
    void MouseDown(engine::Vector2 atCanvas, engine::Vector2 atClient);
    void MouseMove(engine::Vector2 atClient);
    void MouseUp();
    void VisibilityChanged(bool hidden);
    void ReleaseAll();

    enum Kind : int { Down, Move, Up };

private:
    struct Event {
        int kind = Down;
        int pointer = 0;
        engine::Vector2 at;
    };
    // A frame's worth of events; beyond it further moves are dropped (the next frame
    // reads positions again), never presses or releases' order.
    static constexpr std::size_t kQueueCapacity = 256;
    static constexpr std::size_t kTouchSlots = 10;

    int TouchSlot(std::int64_t identifier, bool allocate);

    engine::Vector2 cssSize_{1.f, 1.f};
    DrawableSize drawable_;
    std::array<Event, kQueueCapacity> queue_{};
    std::size_t queued_ = 0;
    engine::WindowEventSink* sink_ = nullptr;  // the last frame's; the same for the page's life
    bool mouseHeld_ = false;
    engine::Vector2 clientToCanvas_;  // subtracted from a client position during a drag
    std::array<std::int64_t, kTouchSlots> touches_{};
    std::array<bool, kTouchSlots> touchUsed_{};
};

}  // namespace platform::web
