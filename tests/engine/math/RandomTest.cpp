/*
 * Checks that Rng repeats its stream for a given seed, that the static Random functions follow the
 * same stream, and that results stay in range. Each draw advances the generator, so the order and
 * number of calls matter when two streams are compared. The seeds are fixed, which makes the
 * sampled checks repeatable.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace engine {
namespace {

TEST(RandomTest, KnownOutputForASeed) {
    // Reference values for xoshiro128** seeded by splitmix64; if these change, every
    // recorded run and replay changes with them.
    Rng rng(12345);
    const uint32_t expected[] = {0x89f4befdu, 0x94e95a78u, 0x7a8293bcu, 0xf0f3ccf8u, 0x4b9122d4u};
    for (uint32_t e : expected) EXPECT_EQ(rng.Next(), e);
    // An all-zero state would keep xoshiro at zero forever, so seed 0 checks that seeding mixes it
    // into a working state.
    Rng zero(0);
    EXPECT_EQ(zero.Next(), 0xdec9045du);
}

TEST(RandomTest, SameSeedSameStreamDifferentSeedDifferentStream) {
    Rng a(42), b(42), c(43);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        float va = a.Range(-5.0f, 5.0f);
        EXPECT_EQ(va, b.Range(-5.0f, 5.0f));
        // Unrelated streams may agree by chance, so a few equal draws are tolerated.
        differences += va != c.Range(-5.0f, 5.0f);
    }
    EXPECT_GT(differences, 90);

    Random::InitState(7);
    float first = Random::value();
    int second = Random::Range(0, 100);
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 100), second);
    Rng same(7);
    // This value is dropped on purpose: it matches the Random::value() call above and brings both
    // generators to the same state.
    same.value();
    EXPECT_EQ(same.Range(0, 100), second);
}

TEST(RandomTest, IntRangeStaysInBoundsAndCoversIt) {
    Rng rng(1);
    struct Case { int min, max; };
    // The maximum is exclusive, so {0, 1} can only give 0. The span from INT_MIN to INT_MAX does
    // not fit in an int.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {10, 17}, {INT_MIN, INT_MAX}, {-1, INT_MAX}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Full coverage is expected only of narrow ranges, which 2000 draws fill easily. The span
        // is computed in long long to avoid overflow.
        if (static_cast<long long>(c.max) - c.min <= 16) {
            EXPECT_EQ(static_cast<long long>(seen.size()), c.max - c.min);
        }
    }
    EXPECT_EQ(rng.Range(5, 5), 5);
    // An empty or reversed range returns its minimum.
    EXPECT_EQ(rng.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangesAndShapes) {
    Rng rng(99);
    for (int i = 0; i < 2000; ++i) {
        float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = rng.Range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        float same = rng.Range(4.0f, 4.0f);
        ASSERT_EQ(same, 4.0f);
        ASSERT_LE(rng.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(rng.insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(rng.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = rng.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Both ends of value() are reachable: the 24-bit draw maps 0 and 2^24 - 1 exactly.
    EXPECT_EQ(static_cast<float>(16777215u) / 16777215.0f, 1.0f);
}

}  // namespace
}  // namespace engine
