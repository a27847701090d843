/*
 * Records touches and mouse input as numbered pointer events in a fixed array, which Deliver
 * replays in order and empties. Touch and the mouse methods check what is held before they call
 * Push, so moves and releases without a press are not queued.
 */
#include "platform/web/PointerQueue.h"

#include <algorithm>

#include "engine/platform/WindowSurface.h"

namespace platform::web {

void PointerQueue::Push(Kind kind, int pointer, engine::Vector2 at) {
    if (queued_ == queue_.size()) {
        // Full: a move is what a frame can do without (the next one moves again); a
        // press or a release is kept, in order, in the place of the oldest move.
        if (kind == Move) return;
        const auto end = queue_.begin() + static_cast<std::ptrdiff_t>(queued_);
        const auto move = std::find_if(queue_.begin(), end, [](const Event& e) { return e.kind == Move; });
        // With no move left to give up, the new press or release is dropped.
        if (move == end) return;
        std::move(move + 1, end, move);
        --queued_;
    }
    queue_[queued_++] = Event{kind, pointer, at};
}

void PointerQueue::Touch(Kind kind, std::int64_t identifier, engine::Vector2 at) {
    const int slot = touches_.Find(identifier, kind == Down);
    if (slot < 0) return;
    if (kind == Up) touches_.Free(slot);
    Push(kind, slot, at);
}

void PointerQueue::MouseDown(engine::Vector2 atCanvas, engine::Vector2 atClient) {
    if (mouseHeld_) return;
    mouseHeld_ = true;
    // Pressing at canvas (10, 20) and client (110, 70) stores (100, 50); a later move to client
    // (130, 90) is then queued as canvas (30, 40).
    clientToCanvas_ = {atClient.x - atCanvas.x, atClient.y - atCanvas.y};
    Push(Down, 0, atCanvas);
}

void PointerQueue::MouseMove(engine::Vector2 atClient) {
    if (!mouseHeld_) return;
    Push(Move, 0, {atClient.x - clientToCanvas_.x, atClient.y - clientToCanvas_.y});
}

void PointerQueue::MouseUp() {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    Push(Up, 0, {});
}

void PointerQueue::ReleaseAll() {
    MouseUp();
    // Queued like ordinary releases, so they follow the presses already waiting.
    touches_.ReleaseAll([this](int pointer) { Push(Up, pointer, {}); });
}

void PointerQueue::Deliver(engine::WindowEventSink& sink) {
    for (std::size_t i = 0; i < queued_; ++i) {
        const Event& e = queue_[i];
        if (e.kind == Down) sink.OnPointerDown(e.pointer, e.at);
        else if (e.kind == Move) sink.OnPointerMove(e.pointer, e.at);
        else sink.OnPointerUp(e.pointer);
    }
    queued_ = 0;
}

}  // namespace platform::web
