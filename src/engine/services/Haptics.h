#pragma once
// Haptics: the engine's vibration service (engine.Service<Haptics>()). Every request is
// kept in a short log of the most recent ones, for tests and tools, then handed to the
// installed backend; with none (the desktop) nothing vibrates. Recording never
// allocates. Main thread only.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/platform/HapticsBackend.h"

namespace engine {

class Engine;

struct HapticRequest {
    HapticPattern pattern;
    bool vibrateFallback;
    int frame;  // the engine's frame count when it was asked
};

class Haptics {
public:
    static constexpr std::size_t kRequestLogCapacity = 32;

    explicit Haptics(Engine& engine);

    void Play(HapticPattern pattern, bool vibrateFallback);

    // Null: no haptics hardware (the default).
    void Use(std::unique_ptr<HapticsBackend> backend) { backend_ = std::move(backend); }

    // The most recent requests, oldest first; total counts every request ever made.
    std::span<const HapticRequest> requests() const { return requests_; }
    long total() const { return total_; }
    void ClearRequests() { requests_.clear(); }

private:
    Engine& engine_;
    std::unique_ptr<HapticsBackend> backend_;
    std::vector<HapticRequest> requests_;
    long total_ = 0;
};

}  // namespace engine
