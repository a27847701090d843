/*
 * Turns raw press, move, release and key reports into one settled set of fingers per frame.
 * Reports only append to a queue; BeginFrame, hooked into the engine's input phase, lets the
 * sources add theirs, shows the queue to the recorder and then applies it in arrival order. A
 * press also remembers the button under the finger, and a release over that same button puts it in
 * the click list. Listeners and clicks run after the queue is emptied, so touches they report wait
 * for the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputSource.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
    queue_.reserve(32);
    fingers_.reserve(10);
    sources_.reserve(2);
    pressed_.reserve(10);
    clicks_.reserve(10);
    // The hook captures this, so the object must stay at its address and the destructor must
    // remove the hook.
    hook_ = engine_.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input::~Input() { engine_.RemovePhaseHook(hook_); }

Input& Input::Current() { return Engine::Current().Service<Input>(); }

void Input::PressFinger(int index, Vector2 p) { queue_.push_back(Event{EventKind::Press, index, p}); }
void Input::MoveFinger(int index, Vector2 p) { queue_.push_back(Event{EventKind::Move, index, p}); }
void Input::ReleaseFinger(int index) { queue_.push_back(Event{EventKind::Release, index, Vector2()}); }
void Input::SetKey(KeyCode key, bool down) { keyboard_.Queue(key, down); }

// The pointer goes into fingers_ and holds only until that vector grows or loses an element, so
// BeginFrame looks the finger up afresh for each event.
Finger* Input::Find(int index) {
    for (Finger& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

const Finger* Input::FindFinger(int index) const { return const_cast<Input*>(this)->Find(index); }

int Input::AddFingerDownListener(std::function<void(const Finger&)> listener) {
    return fingerDown_.AddListener(std::move(listener));
}

void Input::RemoveFingerDownListener(int id) { fingerDown_.RemoveListener(id); }

void Input::AddSource(InputSource& source) {
    // A source listed twice would feed its events twice a frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Input::RemoveSource(InputSource& source) { std::erase(sources_, &source); }

float Input::ScalingFactor() {
    const float dpi = Screen::dpi();
    return dpi > 0.f ? 200.f / dpi : 1.f;
}

void Input::BeginFrame() {
    const int frame = engine_.time().frameCount;
    // Goes by index because Feed is handed this Input and may add a source, which can move the
    // vector's storage.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Feed(*this, frame);
    if (recorder_) RecordQueued(frame);

    // A released finger stays listed for one frame with up set. It must go before this frame's
    // events apply, or a new press of its index would find it and count as the old touch held on.
    std::erase_if(fingers_, [](const Finger& f) { return f.up; });
    const float dt = engine_.time().unscaledDeltaTime;
    for (Finger& f : fingers_) {
        // Taken once, before any event: a finger at x 10 that moves to 14 and then 20 in one frame
        // ends with last 10 and current 20.
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
        f.age += dt;
    }

    for (const Event& e : queue_) {
        Finger* f = Find(e.index);
        switch (e.kind) {
            case EventKind::Press:
                if (f) {
                    // Pressed again before its release was seen: the same touch, held on.
                    f->screenPosition = e.position;
                    // down is left alone, so a finger held since an earlier frame that is released
                    // and pressed again within this one runs no finger-down listener.
                    f->set = true;
                    f->up = false;
                } else {
                    Finger nf;
                    nf.index = e.index;
                    // All three start equal, so a new finger shows no movement in its first frame.
                    nf.screenPosition = nf.lastScreenPosition = nf.startScreenPosition = e.position;
                    nf.down = nf.set = true;
                    nf.startedOverGui = UiHitTest::IsOverUi(engine_, e.position);
                    fingers_.push_back(nf);
                    // Needs startedOverGui, so it comes after the hit test.
                    PressButtons(nf);
                }
                break;
            case EventKind::Move:
                // A move queued behind the release finds set false and is dropped; the finger
                // keeps the place where it lifted.
                if (f && f->set) f->screenPosition = e.position;
                break;
            case EventKind::Release:
                if (f && f->set) {
                    f->set = false;
                    // When press and release arrive in one frame, down and up are both true, so a
                    // quick tap is still seen for that frame.
                    f->up = true;
                    ReleaseButtons(*f);
                }
                break;
        }
    }
    queue_.clear();
    keyboard_.BeginFrame();

    // fingers_ stays put while listeners run: whatever they report only queues.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down) fingerDown_.Invoke(fingers_[i]);

    // Clicks last: a button's handler may load a scene or destroy the button's own
    // canvas; the list is read through weak references and emptied first.
    for (std::size_t i = 0; i < clicks_.size(); ++i)
        if (Button* b = clicks_[i].Get()) b->Click();
    clicks_.clear();
}

void Input::RecordQueued(int frame) {
    recorder_->BeginFrame(frame);
    // Only direct neighbours are compared: moves of fingers 0, 0, 1 write two lines, while 0, 1, 0
    // write three.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Event& q = queue_[i];
        // A move followed by another of the same finger is overwritten before anyone looks.
        if (q.kind == EventKind::Move && i + 1 < queue_.size() && queue_[i + 1].kind == EventKind::Move &&
            queue_[i + 1].index == q.index)
            continue;
        InputScriptEvent e;
        e.kind = q.kind == EventKind::Press  ? InputScriptEvent::Kind::Down
                 : q.kind == EventKind::Move ? InputScriptEvent::Kind::Move
                                             : InputScriptEvent::Kind::Up;
        e.finger = q.index;
        e.position = q.position;
        recorder_->Record(e);
    }
    // Keys wait in the keyboard's own queue, so they are written after the frame's touches,
    // whatever order they were reported in.
    for (const Keyboard::Change& c : keyboard_.queued()) {
        InputScriptEvent e;
        e.kind = InputScriptEvent::Kind::Key;
        e.key = c.key;
        e.keyDown = c.down;
        recorder_->Record(e);
    }
    recorder_->EndFrame();
}

void Input::PressButtons(const Finger& finger) {
    // Drops what an earlier press of this finger left, so there is at most one entry per finger
    // and ReleaseButtons can stop at its first match.
    std::erase_if(pressed_, [&](const PressedButton& p) { return p.finger == finger.index; });
    if (!finger.startedOverGui) return;
    if (Button* b = UiHitTest::ButtonAt(engine_, finger.screenPosition)) pressed_.push_back({finger.index, Ref<Button>(b)});
}

void Input::ReleaseButtons(const Finger& finger) {
    for (std::size_t i = 0; i < pressed_.size(); ++i) {
        if (pressed_[i].finger != finger.index) continue;
        Button* b = pressed_[i].button.Get();
        // Tests again at the place of release; the reference gives null if the button has gone
        // since the press. The click is only queued here, as fingers_ is still being worked on.
        if (b && UiHitTest::ButtonAt(engine_, finger.screenPosition) == b) clicks_.push_back(pressed_[i].button);
        pressed_.erase(pressed_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace engine
