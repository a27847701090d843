#pragma once
// Time: the clock of the current engine. deltaTime is scaled game time; inside a fixed
// step it reads the fixed step. Headless runs and tests tick with a fixed dt.
//
// The clocks run in double precision: a float clock cannot add a 1/60 s frame once it
// passes 2^19 s (about 146 hours) and is already off by a frame after a day. The float
// values game code reads through Time are views of them.
namespace engine {

struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;          // scaled game time since the engine started, seconds
    double unscaledTime = 0.0;  // wall time of the frames since the engine started, seconds
    double fixedTime = 0.0;     // game time at the current or last fixed step, seconds
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.f;
    float maximumDeltaTime = 1.f / 3.f;  // the fixed steps of one frame cover at most this
    int frameCount = 0;
    bool inFixedStep = false;

    // Starts a frame of dt unscaled seconds (negative reads as zero).
    void BeginFrame(float dt);
};

// Frame lengths are floats and their sums carry their rounding: five frames of 0.02f
// add up to 0.0999999977 s where 0.1f was meant. A due time counts as reached this close
// to it. Every routine wait and stream timer uses this one rule, so a wait and a timer of
// the same length started in the same frame finish in the same frame.
inline constexpr double kTimeSlack = 1e-4;  // seconds; well under any frame
inline bool TimeReached(double now, double due) { return now + kTimeSlack >= due; }

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
};

}  // namespace engine
