/*
 * Collects key changes and turns them into held, down and up flags once per BeginFrame; a change
 * that repeats the held state, such as a second press, raises no flag.
 */
#include "engine/input/Keyboard.h"

namespace engine {

Keyboard::Keyboard() { queue_.reserve(16); }

void Keyboard::Queue(KeyCode key, bool down) {
    const int i = static_cast<int>(key);
    // Drops None and out-of-range keys, so BeginFrame can index its arrays unchecked.
    if (i <= 0 || i >= kKeys) return;
    queue_.push_back(Change{key, down});
}

void Keyboard::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    for (const Change& c : queue_) {
        const int i = static_cast<int>(c.key);
        if (c.down && !held_[i]) {
            held_[i] = true;
            down_[i] = true;
        } else if (!c.down && held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    }
    queue_.clear();
}

}  // namespace engine
