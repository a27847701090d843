#pragma once
// AudioOutput: where one engine's sounds go (engine.Service<AudioOutput>()). The window
// or the page installs the platform's backend here; with none (headless runs, tests)
// sources only keep their state and records. Each engine has its own, so a second
// engine never plays through the first one's device. Main thread only.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

class AudioOutput {
public:
    explicit AudioOutput(Engine&) {}

    // Null: silent (the default). Owned until the engine goes, after its scenes.
    void Use(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
    AudioBackend* backend() const { return backend_.get(); }

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
