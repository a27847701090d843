#include "engine/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

std::vector<uint64_t> Sorted(std::span<const uint64_t> pairs) {
    std::vector<uint64_t> v(pairs.begin(), pairs.end());
    std::sort(v.begin(), v.end());
    return v;
}

ProxyBox Cube(float x, float y, float z, float half, uint32_t layerBit = 1, uint32_t collidesWith = ~0u) {
    return {x - half, x + half, y - half, y + half, z - half, z + half, layerBit, collidesWith};
}

// The sweep against the every-pair search on one set of boxes, through joins, leaves,
// coherent motion, long jumps, a scene's worth of newcomers at once, unbounded boxes and a
// layout that lies along z, then x, then y.
TEST(BroadPhaseTest, SweepFindsTheSamePairsAsEveryPairThroughChangesOfAxis) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    constexpr uint32_t kSlots = 400;
    std::vector<ProxyBox> boxes(kSlots);
    std::vector<float> along(kSlots), across(kSlots), up(kSlots), half(kSlots);
    std::vector<bool> in(kSlots, false);
    BroadPhase sweep, oracle;
    oracle.SetKind(BroadPhaseKind::BruteForce);
    auto join = [&](uint32_t id) {
        in[id] = true;
        sweep.Insert(id);
        oracle.Insert(id);
    };
    auto leave = [&](uint32_t id) {
        in[id] = false;
        sweep.Erase(id);
        oracle.Erase(id);
    };
    for (uint32_t id = 0; id < kSlots; ++id) {
        along[id] = unit(rng) * 200.f;
        across[id] = unit(rng) * 8.f - 4.f;
        up[id] = unit(rng) * 2.f;
        half[id] = 0.2f + unit(rng);
    }
    for (uint32_t id = 0; id < kSlots / 2; ++id) join(id);
    int axesSeen[3] = {};
    for (int round = 0; round < 300; ++round) {
        const int track = round < 100 ? 2 : round < 200 ? 0 : 1;  // the axis the track lies along
        for (uint32_t id = 0; id < kSlots; ++id) {
            along[id] += (id % 3) * 0.3f;
            if (along[id] > 200.f) along[id] -= 200.f;
            if (unit(rng) < (round % 25 == 0 ? 0.5f : 0.01f)) along[id] = unit(rng) * 200.f;  // a jump
            float p[3];
            p[track] = along[id];
            p[(track + 1) % 3] = across[id];
            p[(track + 2) % 3] = up[id];
            boxes[id] = Cube(p[0], p[1], p[2], half[id], 1u << (id % 4), id % 4 == 3 ? 0x7u : ~0u);
        }
        // A floor without bounds across the track, and one unbounded box everywhere.
        boxes[0].minX = boxes[0].minZ = boxes[0].minY = -std::numeric_limits<float>::infinity();
        boxes[0].maxX = boxes[0].maxZ = boxes[0].maxY = std::numeric_limits<float>::infinity();
        boxes[1].minY = -std::numeric_limits<float>::infinity();
        if (round == 150) {
            for (uint32_t id = 0; id < kSlots; ++id)
                if (!in[id]) join(id);  // a scene loads
        } else {
            for (int k = 0; k < 3; ++k) {
                const uint32_t id = static_cast<uint32_t>(unit(rng) * kSlots);
                in[id] ? leave(id) : join(id);
            }
        }
        ASSERT_EQ(Sorted(sweep.FindPairs(boxes)), Sorted(oracle.FindPairs(boxes))) << "round " << round;
        ++axesSeen[sweep.axis()];
        if (round % 100 == 99) {
            EXPECT_EQ(sweep.axis(), track) << "round " << round;
        }
    }
    for (int a = 0; a < 3; ++a) EXPECT_GT(axesSeen[a], 50) << "axis " << a;
}

// Spreads near a tie keep the axis: a switch re-sorts everything, so it waits until
// another axis is clearly wider.
TEST(BroadPhaseTest, AxisHoldsNearATieAndMovesWhenAnotherIsClearlyWider) {
    std::vector<ProxyBox> boxes;
    BroadPhase sweep;
    auto layout = [&](float xSpread, float zSpread) {
        boxes.clear();
        for (int i = 0; i < 64; ++i) {
            const float t = (i % 8) / 7.f, s = (i / 8) / 7.f;
            boxes.push_back(Cube(t * xSpread, 0.f, s * zSpread, 0.1f));
        }
        sweep.FindPairs(boxes);
        return sweep.axis();
    };
    for (uint32_t id = 0; id < 64; ++id) sweep.Insert(id);
    EXPECT_EQ(layout(10.f, 100.f), 2);  // the first sweep takes the widest outright
    for (int step = 0; step < 10; ++step) {
        EXPECT_EQ(layout(100.f, 90.f), 2);
        EXPECT_EQ(layout(90.f, 100.f), 2);
    }
    EXPECT_EQ(layout(100.f, 50.f), 0);
    EXPECT_EQ(layout(100.f, 110.f), 0);
}

// A few far proxies (a parked object, a marker off the track) leave the sweep along the
// track: across it nearly every proxy would be a candidate of every other.
TEST(BroadPhaseTest, AFewFarProxiesDoNotTurnTheSweepAcrossTheTrack) {
    std::vector<ProxyBox> boxes;
    for (int i = 0; i < 600; ++i) boxes.push_back(Cube(float(i % 9) - 4.f, 1.f, float(i), 0.5f));
    boxes.push_back(Cube(20000.f, 1.f, 300.f, 0.5f));
    boxes.push_back(Cube(-20000.f, 1.f, 10.f, 0.5f));
    boxes.push_back(Cube(0.f, 1.f, 300.f, 100.f));  // a large block: long, but on every axis
    BroadPhase sweep;
    for (uint32_t id = 0; id < boxes.size(); ++id) sweep.Insert(id);
    sweep.FindPairs(boxes);
    EXPECT_EQ(sweep.axis(), 2);
}

}  // namespace
}  // namespace engine
