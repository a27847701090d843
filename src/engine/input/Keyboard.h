#pragma once
// Keyboard: which keys are held, and which went down or up this frame. Changes reported
// by the window are queued and applied together at the start of a frame, so a press and
// release inside one frame still shows as down and up in it.
#include <array>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class Keyboard {
public:
    struct Change {
        KeyCode key;
        bool down;
    };

    Keyboard();

    void Queue(KeyCode key, bool down);
    // Forgets last frame's down/up flags and applies the queued changes in order.
    void BeginFrame();

    bool GetKey(KeyCode key) const { return Read(held_, key); }
    bool GetKeyDown(KeyCode key) const { return Read(down_, key); }
    bool GetKeyUp(KeyCode key) const { return Read(up_, key); }
    // The changes the next BeginFrame applies, in order.
    const std::vector<Change>& queued() const { return queue_; }

private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static bool Read(const std::array<bool, kKeys>& flags, KeyCode key) {
        const int i = static_cast<int>(key);
        return i > 0 && i < kKeys && flags[i];
    }

    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<Change> queue_;
};

}  // namespace engine
