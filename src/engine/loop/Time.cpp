/*
 * Advances the scaled and unscaled clocks once per frame, and answers static queries from the
 * current engine's state, switching to the fixed clock inside a fixed step.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"

namespace engine {

void TimeState::BeginFrame(float dt) {
    if (dt < 0.f) dt = 0.f;
    ++frameCount;
    unscaledDeltaTime = dt;
    // With timeScale 0.5, a dt of 0.02 adds 0.01 to time and 0.02 to unscaledTime.
    deltaTime = dt * timeScale;
    unscaledTime += dt;
    time += deltaTime;
}

float Time::deltaTime() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() {
    const TimeState& t = Engine::Current().time();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Zero freezes game time; it cannot run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.f ? 0.f : scale; }
int Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine
