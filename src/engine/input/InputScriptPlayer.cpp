/*
 * Hands a script's events to the Input whose source list it joins for its lifetime. Each input
 * phase calls Feed, which goes on from where the last call stopped; touches and keys are queued
 * and applied later in that phase, while screen changes take effect at once.
 */
#include "engine/input/InputScriptPlayer.h"

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(Input& input, InputScript script) : input_(input), script_(std::move(script)) {
    input_.AddSource(*this);
}

InputScriptPlayer::~InputScriptPlayer() { input_.RemoveSource(*this); }

void InputScriptPlayer::Feed(Input& input, int frame) {
    const auto& events = script_.events();
    // With events at frames 3, 5, 5 and 8, a first call at frame 5 plays three and leaves next_ at
    // the last. Stopping at the first later frame works because Parse refuses frames that go
    // backwards.
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const InputScriptEvent& e = events[next_];
        switch (e.kind) {
            case InputScriptEvent::Kind::Down: input.PressFinger(e.finger, e.position); break;
            case InputScriptEvent::Kind::Move: input.MoveFinger(e.finger, e.position); break;
            case InputScriptEvent::Kind::Up: input.ReleaseFinger(e.finger); break;
            case InputScriptEvent::Kind::Key: input.SetKey(e.key, e.keyDown); break;
            case InputScriptEvent::Kind::Screen:
                // Only a real change: a new size drops the safe area, as a resize does.
                if (Screen::width() != e.screen.width || Screen::height() != e.screen.height)
                    Screen::SetResolution(e.screen.width, e.screen.height);
                break;
            case InputScriptEvent::Kind::SafeArea: Screen::SetSafeArea(e.safeArea); break;
        }
    }
}

}  // namespace engine
