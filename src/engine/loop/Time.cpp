#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"

namespace engine {

float Time::deltaTime() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.f ? 0.f : scale; }
int Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine
