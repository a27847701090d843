#pragma once
// AudioMixer: plays clips as voices mixed into an interleaved stereo float stream. The
// main thread sends play and stop commands through a lock-free queue; the audio thread
// takes them at the start of each block it mixes, so neither side ever waits for the
// other. Clips are added before mixing starts and never change after. Voices start and
// stop with short ramps, each is placed between the speakers by its pan, and the sum
// goes through a look-ahead limiter, so nothing clicks, clips or wraps.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

struct MixCommand {
    enum class Kind : std::uint8_t { Play, Stop };
    Kind kind = Kind::Play;
    std::uint32_t clip = 0;      // from AddClip
    std::uintptr_t source = 0;   // who plays it; Stop ends that source's own clip
    float volume = 1.f;          // 0..1
    float pitch = 1.f;           // playback speed
    float pan = 0.f;             // -1 left .. 0 centre .. 1 right
    bool looping = false;
    bool own = false;            // the source's own clip (a new one replaces it); else a one-shot
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kVoices = 32;
    static constexpr int kQueueCapacity = 256;
    // Start and stop ramps: long enough to hide the step, short enough to go unheard.
    static constexpr float kRampSeconds = 0.004f;

    explicit AudioMixer(int sampleRate = 48000);

    int sampleRate() const { return sampleRate_; }

    // Before mixing starts (the audio thread reads clips without locks). Mono samples at
    // the mixer's rate; returns the clip's number.
    std::uint32_t AddClip(std::vector<float> samples);
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Main thread. False when the command was dropped (queue full or no such clip).
    bool Submit(const MixCommand& command);

    // Audio thread: `frames` frames of interleaved stereo into `out`, overwritten.
    void Mix(float* out, int frames);
    // Audio thread (or a test that mixes by hand): voices sounding now.
    int activeVoices() const;

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;  // null: free
        std::uintptr_t source = 0;
        double position = 0.0;  // in samples
        float step = 1.f;
        float gain = 0.f;
        float target = 0.f;
        float left = 1.f, right = 1.f;  // the pan's share of the gain per speaker
        bool looping = false;
        bool own = false;
        bool stopping = false;  // ramping down to be freed
    };
    void Apply(const MixCommand& command);
    void StopOwn(std::uintptr_t source);
    void MixVoice(Voice& voice, float* out, int frames);

    int sampleRate_;
    float rampStep_;  // gain change per frame
    std::vector<std::vector<float>> clips_;
    std::array<Voice, kVoices> voices_{};
    SpscQueue<MixCommand, kQueueCapacity> queue_;
    PeakLimiter limiter_;
};

}  // namespace engine
