/*
 * Keeps master volume and pause as process-wide values, not per listener, so they persist across
 * scenes until a setter or Reset changes them.
 */
#include "engine/audio/AudioListener.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {
float g_volume = 1.f;
bool g_pause = false;
}  // namespace

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float v) { g_volume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return g_pause; }
void AudioListener::SetPause(bool paused) { g_pause = paused; }
void AudioListener::Reset() {
    g_volume = 1.f;
    g_pause = false;
}

}  // namespace engine
