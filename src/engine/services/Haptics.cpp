/*
 * Logs each request with its frame number before the backend is called.
 */
#include "engine/services/Haptics.h"

#include "engine/loop/Engine.h"

namespace engine {

Haptics::Haptics(Engine& engine) : engine_(engine) { requests_.reserve(kRequestLogCapacity); }

void Haptics::Play(HapticPattern pattern, bool vibrateFallback) {
    // At 32 entries the oldest goes first, so push_back stays within the reserved capacity.
    if (requests_.size() == kRequestLogCapacity) requests_.erase(requests_.begin());
    requests_.push_back(HapticRequest{pattern, vibrateFallback, engine_.time().frameCount});
    ++total_;
    if (backend_) backend_->Play(pattern, vibrateFallback);
}

}  // namespace engine
