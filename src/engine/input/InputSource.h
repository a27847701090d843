#pragma once
// InputSource: something that produces input on its own schedule (an input script, the
// autoplay bot). The Input service asks every source at the start of each frame's input
// phase, before it applies what was queued, so what a source queues for frame N is
// seen in frame N.
namespace engine {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;
    // frame: the engine's frame count of the frame being started.
    virtual void Feed(Input& input, int frame) = 0;
};

}  // namespace engine
