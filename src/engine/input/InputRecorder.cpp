/*
 * Turns what an Input applies into script lines. For each frame Input calls BeginFrame, then
 * Record for each event, then EndFrame. BeginFrame writes the set-up once and afterwards compares
 * the screen with the one it kept, so that changes go out as events ahead of the frame's touches.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

InputRecorder::InputRecorder(Input& input, std::ostream& out, std::uint64_t seed)
    : input_(input), writer_(out), seed_(seed) {
    input_.SetRecorder(this);
}

InputRecorder::~InputRecorder() {
    input_.SetRecorder(nullptr);
    writer_.Flush();
}

void InputRecorder::BeginFrame(int frame) {
    frame_ = frame;
    wrote_ = false;
    const ScreenSize screen{Screen::width(), Screen::height()};
    const Rect safeArea = Screen::safeArea();
    const Rect whole(0.f, 0.f, static_cast<float>(screen.width), static_cast<float>(screen.height));
    if (!started_) {
        started_ = true;
        InputScriptSetup setup;
        setup.seed = seed_;
        setup.screen = screen;
        // A safe area that covers the whole screen is left out of the set-up.
        if (safeArea != whole) setup.safeArea = safeArea;
        writer_.WriteSetup(setup);
        wrote_ = true;
    } else {
        // A new size drops the safe area, so the size goes first, as the window sets them.
        const bool resized = !(screen == screen_);
        if (resized) {
            InputScriptEvent e;
            e.kind = InputScriptEvent::Kind::Screen;
            e.screen = screen;
            Record(e);
        }
        // After a resize the area is compared with the whole new screen, not with the old area:
        // going from an inset 100 x 200 to a full 200 x 100 writes the screen line alone.
        if (resized ? safeArea != whole : safeArea != safeArea_) {
            InputScriptEvent e;
            e.kind = InputScriptEvent::Kind::SafeArea;
            e.safeArea = safeArea;
            Record(e);
        }
    }
    screen_ = screen;
    safeArea_ = safeArea;
}

void InputRecorder::Record(const InputScriptEvent& event) {
    InputScriptEvent e = event;
    // Callers leave the frame unset; it is stamped here on a copy.
    e.frame = frame_;
    writer_.WriteEvent(e);
    wrote_ = true;
}

void InputRecorder::EndFrame() {
    // A frame that wrote nothing has nothing to flush.
    if (wrote_) writer_.Flush();
}

}  // namespace engine
