#pragma once
// FrameClock: paces the window's game to real time in fixed frames. The game always
// steps 1/60 s, as a headless run does, so a window's run is counted in the same frames
// and its recording replays headless; the clock says how many frames real time owes.
// A long stall (a debugger stop, a dragged window) is not made up: at most a few frames
// run at once and the rest of the time is dropped, so the game does not leap.
namespace app {

class FrameClock {
public:
    static constexpr double kStep = 1.0 / 60.0;  // seconds of game time per frame
    static constexpr int kMostFramesAtOnce = 4;
    // A frame this early still counts as due, so the jitter of a display that refreshes
    // at 60 Hz does not turn one frame a refresh into none and then two.
    static constexpr double kSlack = 0.002;

    // The first call owes one frame, so the window draws at once.
    FrameClock() = default;

    // Adds `elapsed` real seconds and returns the frames due now (0 .. kMostFramesAtOnce).
    int Advance(double elapsed);
    // Real seconds until the next frame is due.
    double UntilNext() const { return owed_ >= kStep - kSlack ? 0.0 : kStep - kSlack - owed_; }

private:
    double owed_ = kStep;
};

}  // namespace app
