#pragma once
// Input: the fingers and keys of one engine for the current frame (engine.Service<Input>()).
// The window, a script or a bot reports raw events at any time; they are queued and
// applied together in the frame's input phase, so every part of a frame sees the same
// fingers. In that phase, in order: input sources feed their events; fingers released
// last frame are dropped and the rest age; queued events apply (a press decides
// startedOverGui by hit-testing the interface at that moment) after a recorder, if any,
// has written them; finger-down listeners run for each new finger.
#include <functional>
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Keyboard.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class Engine;
class InputSource;
class InputRecorder;
class Button;

class Input {
public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The current engine's input.
    static Input& Current();

    // Raw events, applied at the next input phase. A press of a finger that is already
    // down moves it; moves and releases of unknown fingers are ignored.
    void PressFinger(int index, Vector2 screenPosition);
    void MoveFinger(int index, Vector2 screenPosition);
    void ReleaseFinger(int index);
    void SetKey(KeyCode key, bool down);

    // This frame's fingers in the order they went down, including those released now.
    const std::vector<Finger>& fingers() const { return fingers_; }
    const Finger* FindFinger(int index) const;

    // Runs in the input phase for every finger that went down this frame.
    int AddFingerDownListener(std::function<void(const Finger&)> listener);
    void RemoveFingerDownListener(int id);

    bool GetKey(KeyCode key) const { return keyboard_.GetKey(key); }
    bool GetKeyDown(KeyCode key) const { return keyboard_.GetKeyDown(key); }
    bool GetKeyUp(KeyCode key) const { return keyboard_.GetKeyUp(key); }

    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);
    // Sees every event the input phase applies, after the sources fed it (null: none).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // Pixels to density-independent units: 200 / dpi, or 1 when the dpi is unknown.
    static float ScalingFactor();

private:
    enum class EventKind { Press, Move, Release };
    struct Event {
        EventKind kind;
        int index;
        Vector2 position;
    };

    // A button takes the tap of a finger pressed on it and released on it again (as
    // platforms do: sliding off cancels the click).
    struct PressedButton {
        int finger;
        Ref<Button> button;
    };

    void BeginFrame();
    void RecordQueued(int frame);
    Finger* Find(int index);
    void PressButtons(const Finger& finger);
    void ReleaseButtons(const Finger& finger);

    Engine& engine_;
    int hook_ = 0;
    std::vector<Event> queue_;
    std::vector<Finger> fingers_;
    std::vector<InputSource*> sources_;
    InputRecorder* recorder_ = nullptr;
    Keyboard keyboard_;
    ListenerList<const Finger&> fingerDown_;
    std::vector<PressedButton> pressed_;
    std::vector<Ref<Button>> clicks_;  // this frame's taps, clicked once the fingers are settled
};

}  // namespace engine
