/*
 * Looks up the generator afresh on each call, preferring the installed source.
 */
#include "engine/math/Random.h"

namespace engine {
namespace {

Random::Source g_source = nullptr;

}  // namespace

Rng& Random::Current() {
    if (g_source)
        if (Rng* engines = g_source()) return *engines;
    // Built on first use; later draws continue its sequence.
    static Rng rng(kDefaultSeed);
    return rng;
}

void Random::SetSource(Source source) { g_source = source; }

}  // namespace engine
