/*
 * Turns queued play and stop commands into blocks of stereo sound. Submit only queues; Mix drains
 * the queue through Apply, which claims voices or sets them fading, then adds every busy voice
 * into the buffer and limits the sum. A voice is busy while its clip pointer is set. That pointer
 * leads into clips_, so growing clips_ while voices play would leave it dangling.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr float kMinPitch = 0.05f, kMaxPitch = 4.f;
constexpr float kQuarterPi = 0.785398163f;
}

// At 48000 Hz a ramp of 0.004 s spans 192 frames, so the gain moves by 1/192 per frame.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(std::max(sampleRate, 8000)),
      rampStep_(1.f / (kRampSeconds * static_cast<float>(std::max(sampleRate, 8000)))),
      limiter_(sampleRate_) {}

std::uint32_t AudioMixer::AddClip(std::vector<float> samples) {
    clips_.push_back(std::move(samples));
    return static_cast<std::uint32_t>(clips_.size() - 1);
}

bool AudioMixer::Submit(const MixCommand& command) {
    // Apply indexes clips_ unchecked, so a bad clip number has to be refused here.
    if (command.kind == MixCommand::Kind::Play && command.clip >= clips_.size()) return false;
    return queue_.Push(command);
}

int AudioMixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : voices_)
        if (v.clip) ++n;
    return n;
}

void AudioMixer::StopOwn(std::uintptr_t source) {
    for (Voice& v : voices_)
        if (v.clip && v.own && v.source == source) {
            v.stopping = true;
            v.target = 0.f;
        }
}

void AudioMixer::Apply(const MixCommand& c) {
    if (c.kind == MixCommand::Kind::Stop) {
        StopOwn(c.source);
        return;
    }
    // The old own voice fades out in its slot while the new clip starts in another, so a
    // replacement briefly holds two voices.
    if (c.own) StopOwn(c.source);
    const std::vector<float>& clip = clips_[c.clip];
    if (clip.empty()) return;
    // All voices busy: the new sound is the one left out, so nothing playing is cut.
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip == nullptr; });
    if (free == voices_.end()) return;
    Voice& v = *free;
    v = Voice{};
    v.clip = &clip;
    v.source = c.source;
    v.step = std::clamp(c.pitch, kMinPitch, kMaxPitch);
    v.target = std::clamp(c.volume, 0.f, 1.f);
    v.looping = c.looping;
    v.own = c.own;
    // Equal power across the stereo field, scaled so that the centre keeps the clip's
    // level on both speakers: a sound moving sideways neither swells nor dips.
    const float angle = (std::clamp(c.pan, -1.f, 1.f) + 1.f) * kQuarterPi;
    // Pan 0 gives an angle of 45 degrees and 1 on both sides; pan -1 gives about 1.41 left and 0
    // right.
    v.left = std::sqrt(2.f) * std::cos(angle);
    v.right = std::sqrt(2.f) * std::sin(angle);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const std::vector<float>& s = *v.clip;
    const double size = static_cast<double>(s.size());
    for (int f = 0; f < frames; ++f) {
        if (v.position >= size) {
            if (!v.looping) {
                v.clip = nullptr;
                return;
            }
            v.position -= size;
        }
        // Position 2.25 blends three quarters of sample 2 with one quarter of sample 3. After the
        // last sample a loop blends towards the first, and a one-shot holds its last value.
        const auto i = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        const std::size_t next = i + 1 < s.size() ? i + 1 : (v.looping ? 0 : i);
        const float sample = s[i] + (s[next] - s[i]) * frac;
        if (v.gain < v.target) v.gain = std::min(v.gain + rampStep_, v.target);
        else if (v.gain > v.target) v.gain = std::max(v.gain - rampStep_, v.target);
        const float value = sample * v.gain;
        out[f * kChannels] += value * v.left;
        out[f * kChannels + 1] += value * v.right;
        v.position += v.step;
        // Both conditions matter: a voice playing at volume 0 also has no gain, but keeps its slot
        // and its place in the clip.
        if (v.stopping && v.gain <= 0.f) {
            v.clip = nullptr;
            return;
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, static_cast<std::size_t>(frames) * kChannels * sizeof(float));
    MixCommand command;
    while (queue_.Pop(command)) Apply(command);
    for (Voice& v : voices_)
        if (v.clip) MixVoice(v, out, frames);
    limiter_.Process(out, frames);
}

}  // namespace engine
