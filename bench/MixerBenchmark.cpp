// The mixer's audio-thread work: one 512-frame block at 48 kHz (about 10.7 ms of sound)
// with 0 to 32 voices sounding, panned across the field, through the master limiter;
// and the start-up cost of composing one chapter's music loop. Time per block, per loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicSynth.h"

namespace engine {
namespace {

constexpr int kBlock = 512;

void BM_MixBlock(benchmark::State& state) {
    AudioMixer mixer(48000);
    const auto clip = mixer.AddClip(std::vector<float>(48000 * 4, 0.3f));
    for (int i = 0; i < state.range(0); ++i) {
        MixCommand c;
        c.clip = clip;
        c.source = static_cast<std::uintptr_t>(i);
        c.pan = static_cast<float>(i % 9) * 0.25f - 1.f;
        c.looping = true;
        mixer.Submit(c);
    }
    std::vector<float> block(kBlock * AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
    }
}

void BM_ComposeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicSynth::Compose(1207, 48000));
}

BENCHMARK(BM_MixBlock)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeMusic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
