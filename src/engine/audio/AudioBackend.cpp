/*
 * Holds the single process-wide backend pointer, null until Set installs one.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
AudioBackend* g_backend = nullptr;
}

AudioBackend* AudioBackend::Get() { return g_backend; }
void AudioBackend::Set(AudioBackend* backend) { g_backend = backend; }

}  // namespace engine
