#pragma once
// ButtonTaps: a finger that went down and came up over the same button clicks it, as a
// tap does on a phone. It looks at the fingers each input phase begins with (last
// frame's, released ones included), so a click lands in the frame after the release,
// from the window's pointer or from an input script alike.
#include "engine/input/InputSource.h"

namespace engine {
class Engine;
}

namespace app {

class ButtonTaps final : public engine::InputSource {
public:
    explicit ButtonTaps(engine::Engine& engine);
    ~ButtonTaps() override;
    ButtonTaps(const ButtonTaps&) = delete;
    ButtonTaps& operator=(const ButtonTaps&) = delete;

    void Feed(engine::Input& input, int frame) override;

private:
    engine::Engine& engine_;
};

}  // namespace app
