#pragma once
// InputRecorder: writes an input script of what an Input applies, frame by frame: every
// press, move, release and key the frame saw, from any source (the window, a script, a
// bot), numbered as InputScriptPlayer numbers frames, so playing the file back gives the
// frames the same input. The set-up (seed, the screen and its safe area) is written at
// the first frame, as the screen is then; later changes of the screen become events.
// Of several moves of one finger in a row within a frame only the last is written: the
// earlier ones change nothing the frame shows. Each frame's lines are flushed with it,
// so a run that ends badly still leaves its replay.
#include <cstdint>
#include <ostream>

#include "engine/input/InputScriptWriter.h"
#include "engine/math/Rect.h"

namespace engine {

class Input;

class InputRecorder {
public:
    // Attaches to `input` (one recorder at a time) until destroyed; must go before the
    // engine that owns the Input.
    InputRecorder(Input& input, std::ostream& out, std::uint64_t seed);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False once a write failed.
    bool good() const { return writer_.good(); }
    // The number of the last frame recorded: the frames a replay runs to play them all.
    int lastFrame() const { return frame_; }

    // Called by Input in its frame phase, after the sources fed it.
    void BeginFrame(int frame);
    void Record(const InputScriptEvent& event);
    void EndFrame();

private:
    Input& input_;
    InputScriptWriter writer_;
    std::uint64_t seed_;
    bool started_ = false;
    bool wrote_ = false;  // this frame
    int frame_ = 0;
    ScreenSize screen_;
    Rect safeArea_;
};

}  // namespace engine
