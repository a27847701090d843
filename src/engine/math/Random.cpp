/*
 * Holds the one generator Random's static calls share.
 */
#include "engine/math/Random.h"

namespace engine {

// Constructed on first call, so static initialisers can use it.
Rng& Random::Global() {
    static Rng rng(kDefaultSeed);
    return rng;
}

}  // namespace engine
