#pragma once
// Seedable pseudo-random numbers, identical for a seed on every platform: xoshiro128**
// seeded through splitmix64, with every float derived by exact IEEE operations (no
// <random> distributions, no sin/cos). Float results assume the compiler does not fuse
// multiply-adds (-ffp-contract=off), which changes roundings.
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rng {
public:
    explicit Rng(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        for (int i = 0; i < 4; i += 2) {
            uint64_t v = SplitMix64(seed);
            s_[i] = static_cast<uint32_t>(v);
            s_[i + 1] = static_cast<uint32_t>(v >> 32);
        }
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state xoshiro cannot leave
    }

    uint32_t Next() {
        uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
        uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }

    // [0, 1], both ends reachable: 24 random bits over 2^24 - 1 (exact in a float).
    float value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

    // [min, max], both inclusive; the arguments may come in either order.
    float Range(float min, float max) {
        float r = min + (max - min) * value();
        float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
        return Mathf::Clamp(r, lo, hi);
    }

    // [min, maxExclusive), without modulo bias; min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
        // Multiply-shift, rejecting the few low products that would favour some values.
        uint64_t m = static_cast<uint64_t>(Next()) * span;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < span) {
            uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = static_cast<uint64_t>(Next()) * span;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
    }

    // Uniform in the unit disc / ball (rejection sampling from the enclosing square / cube).
    Vector2 insideUnitCircle() {
        for (;;) {
            Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
            if (p.sqrMagnitude() <= 1.0f) return p;
        }
    }
    Vector3 insideUnitSphere() {
        for (;;) {
            Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
            if (p.sqrMagnitude() <= 1.0f) return p;
        }
    }
    // Uniform direction: a ball sample pushed out to the surface.
    Vector3 onUnitSphere() {
        for (;;) {
            Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
            float sqr = p.sqrMagnitude();
            if (sqr <= 1.0f && sqr > 1e-6f) return p / Mathf::Sqrt(sqr);
        }
    }
    // Uniform rotation: a point of the 4D unit ball projected onto the unit 3-sphere.
    Quaternion rotation() {
        for (;;) {
            float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f), w = Range(-1.0f, 1.0f);
            float sqr = x * x + y * y + z * z + w * w;
            if (sqr <= 1.0f && sqr > 1e-6f) {
                float n = Mathf::Sqrt(sqr);
                return {x / n, y / n, z / n, w / n};
            }
        }
    }

private:
    static uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
    static uint64_t SplitMix64(uint64_t& state) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint32_t s_[4] = {};
};

// The generator of code that does not keep its own Rng: the current engine's (each
// engine owns one, started from kDefaultSeed, so what a run draws never depends on what
// ran before it in the process), or a process-wide one while no engine runs. Main thread
// only.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x5EEDu;

    static void InitState(uint64_t seed) { Current().Seed(seed); }
    static float value() { return Current().value(); }
    static float Range(float min, float max) { return Current().Range(min, max); }
    static int Range(int min, int maxExclusive) { return Current().Range(min, maxExclusive); }
    static Vector3 insideUnitSphere() { return Current().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return Current().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return Current().onUnitSphere(); }
    static Quaternion rotation() { return Current().rotation(); }

    static Rng& Current();

    // How the current engine's generator is found (the engine installs this, as the math
    // module cannot know engines); a source that gives null means the process-wide one.
    using Source = Rng* (*)();
    static void SetSource(Source source);
};

}  // namespace engine
