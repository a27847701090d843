#pragma once
// PointerQueue: the canvas' touches and mouse between two frames, as the pointers the
// desktop window numbers (the mouse 0, touches 1..10 in the order they land). The
// browser's handlers only record here; Deliver hands everything, in order, to a frame's
// sink. Never allocates.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/platform/TouchSlots.h"

namespace engine {
class WindowEventSink;
}

namespace platform::web {

class PointerQueue {
public:
    enum Kind : int { Down, Move, Up };

    static constexpr std::size_t kCapacity = 256;
    static constexpr std::size_t kTouchSlots = engine::TouchSlots::kSlots;

    // A touch point that changed; `identifier` is the browser's, positions canvas CSS pixels.
    void Touch(Kind kind, std::int64_t identifier, engine::Vector2 at);
    // atClient: the same point in the page's coordinates; later moves arrive only so.
    void MouseDown(engine::Vector2 atCanvas, engine::Vector2 atClient);
    void MouseMove(engine::Vector2 atClient);
    void MouseUp();
    // Lets go of everything held (releases made while the page was hidden never arrive).
    void ReleaseAll();

    void Deliver(engine::WindowEventSink& sink);
    std::size_t size() const { return queued_; }

private:
    struct Event {
        Kind kind = Down;
        int pointer = 0;
        engine::Vector2 at;
    };
    void Push(Kind kind, int pointer, engine::Vector2 at);

    std::array<Event, kCapacity> queue_{};
    std::size_t queued_ = 0;
    bool mouseHeld_ = false;
    engine::Vector2 clientToCanvas_;  // subtracted from a client position during a drag
    engine::TouchSlots touches_;
};

}  // namespace platform::web
