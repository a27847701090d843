// The bot's lane choice, flown the way the character moves: the plan is redone every
// few frames while the lane glides towards it and the character runs on, and what the
// character's body meets on the way is checked.
#include "app/autoplay/LanePlanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/track/Gate.h"

namespace {

using app::ThingKind;
using app::TrackThing;

constexpr float kDt = 1.f / 60.f;
constexpr float kGlide = 6.25f;   // the shipped tuning: dampening 2.5 x translate speed 2.5
constexpr float kRadius = 0.5f;   // the character's sensor

struct Flight {
    std::vector<int> hits;      // indices of things touched, once each
    float laneAt(float z) const {
        for (const auto& [pz, x] : lanes)
            if (pz >= z) return x;
        return lanes.back().second;
    }
    std::vector<std::pair<float, float>> lanes;  // (z, lane) each frame
};

// Swinging things move in the flight as the planner assumes they do not know: at their
// speed, turning at +-sweep.
Flight Fly(std::vector<TrackThing> things, float z, float lane, float toZ, float wallAhead = 0,
           const std::vector<const Gate*>& shunned = {}) {
    const app::LanePlanner planner;
    app::Motion m;
    m.z = z;
    m.lane = m.heading = lane;
    m.speed = 10;
    m.glidePerSecond = kGlide;
    m.limit = 5;
    m.wallAhead = wallAhead;
    Flight f;
    std::vector<char> touched(things.size(), 0);
    for (int frame = 0; m.z < toZ; ++frame) {
        if (frame % 3 == 0) m.heading = planner.Choose(things, m, ShootType::Single, shunned);
        m.lane += (m.heading - m.lane) * kGlide * kDt;
        m.z += m.speed * kDt;
        f.lanes.emplace_back(m.z, m.lane);
        for (std::size_t i = 0; i < things.size(); ++i) {
            TrackThing& t = things[i];
            if (t.sweep > 0) {
                float shift = t.vx * kDt;
                const float centre = (t.xMin + t.xMax) * 0.5f + shift;
                if (std::fabs(centre) > t.sweep) {
                    t.vx = -t.vx;
                    shift = -shift;
                }
                t.xMin += shift;
                t.xMax += shift;
            }
            const bool alongZ = m.z + kRadius >= t.zMin && m.z - kRadius <= t.zMax;
            const bool across = m.lane + kRadius >= t.xMin && m.lane - kRadius <= t.xMax;
            if (alongZ && across && !touched[i]) {
                touched[i] = 1;
                f.hits.push_back(static_cast<int>(i));
            }
        }
    }
    return f;
}

TrackThing Thing(ThingKind kind, float xMin, float xMax, float zMin, float zMax) {
    return TrackThing{kind, xMin, xMax, zMin, zMax, 0, nullptr};
}

TEST(LanePlannerTest, TrapsAreRoundedEvenInASlalomAndASwingingOne) {
    struct Case {
        std::string what;
        std::vector<TrackThing> things;
        float lane;
        float z;  // where the character is when it first sees them
    };
    TrackThing swing = Thing(ThingKind::Trap, -1, 1, 40, 41);
    swing.sweep = 4;
    swing.vx = 8;
    const Case cases[] = {
        {"a trap across the lane", {Thing(ThingKind::Trap, -2, 2, 40, 41)}, 0, 25},
        {"a slalom of two traps",
         {Thing(ThingKind::Trap, -4, 0, 41.5f, 42.5f), Thing(ThingKind::Trap, 0.5f, 4.5f, 47.5f, 48.5f)},
         4.2f, 39.8f},
        {"three traps left, middle, right",
         {Thing(ThingKind::Trap, -5, -1, 40, 41), Thing(ThingKind::Trap, -2, 2, 46, 47),
          Thing(ThingKind::Trap, 1, 5, 52, 53)},
         4.4f, 41.3f},
        {"a swinging trap", {swing}, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Flight f = Fly(c.things, c.z, c.lane, 60);
        EXPECT_TRUE(f.hits.empty()) << "touched trap " << f.hits.front();
    }
}

TEST(LanePlannerTest, TheGoodGateIsTakenAndTheMinigameEntered) {
    Gate good, bad;
    good.gateType = bad.gateType = GateType::FireRate;
    TrackThing left = Thing(ThingKind::Gate, -5.7f, -0.7f, 30, 30.5f);
    left.gate = &bad;
    left.worth = -1;
    TrackThing right = Thing(ThingKind::Gate, 0.7f, 5.7f, 30, 30.5f);
    right.gate = &good;
    right.worth = 5;
    const Flight gates = Fly({left, right}, 10, -3, 35);
    EXPECT_EQ(gates.hits, std::vector<int>{1}) << "through the +5 gate only";
    // A person who misjudges the better of two close gates takes the other one; a bad
    // gate is no closer for it.
    Gate close;
    close.gateType = GateType::FireRate;
    TrackThing nearly = left;
    nearly.gate = &close;
    nearly.worth = 4;
    EXPECT_EQ(Fly({nearly, right}, 10, 3, 35, 0, {&good}).hits, std::vector<int>{0}) << "the +4 gate, misjudged";
    EXPECT_EQ(Fly({nearly, right}, 10, 3, 35).hits, std::vector<int>{1}) << "the +5 gate, judged right";
    EXPECT_EQ(Fly({left, right}, 10, 3, 35, 0, {&good}).hits, std::vector<int>{1}) << "not the -1 gate, still bad";

    const Flight minigame = Fly({Thing(ThingKind::Minigame, -1.5f, 1.5f, 30, 32)}, 10, 4, 35);
    EXPECT_EQ(minigame.hits, std::vector<int>{0});
    EXPECT_LT(std::fabs(minigame.laneAt(30)), 1.5f);
}

// With a wall farther on, which only shots bring down, the bot gives up money for the
// gate that makes its shots reach the wall sooner; without one, the money is worth more.
TEST(LanePlannerTest, AWallAheadSteersForTheFirepowerGate) {
    Gate money, range;
    money.gateType = GateType::Money;
    range.gateType = GateType::FireRange;
    TrackThing left = Thing(ThingKind::Gate, -5.7f, -0.7f, 30, 30.5f);
    left.gate = &money;
    left.worth = 20;
    TrackThing right = Thing(ThingKind::Gate, 0.7f, 5.7f, 30, 30.5f);
    right.gate = &range;
    right.worth = 3;
    EXPECT_EQ(Fly({left, right}, 10, 0, 35).hits, std::vector<int>{0}) << "no wall: the money";
    EXPECT_EQ(Fly({left, right}, 10, 0, 35, 5).hits, std::vector<int>{1}) << "a wall of 5 ahead: the range";
}

}  // namespace
