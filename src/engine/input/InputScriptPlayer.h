#pragma once
// InputScriptPlayer: plays an InputScript into an Input: each event reaches the input in
// the frame its line names; screen and safe-area events set the Screen then. The
// script's set-up is the caller's to apply before the run starts. Events of frames
// already past when the player is attached play at the next frame. Detaches itself when
// destroyed, so it must go before the engine that owns the Input.
#include <cstddef>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputScriptPlayer final : public InputSource {
public:
    InputScriptPlayer(Input& input, InputScript script);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    bool finished() const { return next_ >= script_.events().size(); }

    void Feed(Input& input, int frame) override;

private:
    Input& input_;
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace engine
