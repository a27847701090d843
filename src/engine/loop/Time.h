#pragma once
// Time: the clock of the current engine. deltaTime is scaled game time; inside a fixed
// step it reads the fixed step. Headless runs and tests tick with a fixed dt.
namespace engine {

struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float time = 0.f;
    float unscaledTime = 0.f;
    float fixedTime = 0.f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.f;
    float maximumDeltaTime = 1.f / 3.f;  // the fixed steps of one frame cover at most this
    int frameCount = 0;
    bool inFixedStep = false;
};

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
