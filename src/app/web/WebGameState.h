#pragma once
// WebGameState: what the page can ask the running game, as one line of JSON: where the
// player is (menu, run, won, lost, from the game's own events), whether the application
// is paused (the page hidden), whether sound plays, the level label as
// shown, what the save holds for the level and the balance, and the frame rate the
// page reaches. The buttons that can be pressed now are listed by object name with their centres in
// the canvas' CSS pixels, so a test can touch them where a player would. The test
// drives the page through it; nothing in the game depends on it.
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Engine;
}

namespace app {

class WebGameState {
public:
    explicit WebGameState(engine::Engine& engine);
    ~WebGameState();
    WebGameState(const WebGameState&) = delete;
    WebGameState& operator=(const WebGameState&) = delete;

    // After each frame drawn, with the browser's clock in milliseconds.
    void FrameDrawn(double nowMs);
    // Built when asked (never in a frame); cssSize: the canvas' size in CSS pixels.
    const std::string& Describe(engine::Vector2 cssSize, bool soundPlaying);

private:
    enum class Phase { Loading, Menu, Run, Won, Lost };
    static void Observe(int type, void* self);
    std::string Buttons(engine::Vector2 cssSize) const;

    engine::Engine& engine_;
    Phase phase_ = Phase::Loading;
    long frames_ = 0;
    double windowStartMs_ = -1.0;  // the current one-second window of frames
    long windowFrames_ = 0;
    double fps_ = 0.0;             // over the last full second
    double firstFrameMs_ = -1.0;
    double lastFrameMs_ = 0.0;
    std::string text_;
};

}  // namespace app
