#include "app/autoplay/LanePlanner.h"

#include <algorithm>
#include <cmath>

#include "game/track/Gate.h"

namespace app {
namespace {

constexpr float kLaneStep = 0.25f;      // lane units between candidates
constexpr float kBodyHalfWidth = 0.5f;  // the character's sensor radius: how far from its lane it touches
constexpr float kBodyHalfDepth = 0.5f;  // and along the track
constexpr float kTrapMargin = 0.25f;    // traps get a little more berth than that
// Seconds the character may keep its heading before it turns to the candidate lane, so
// a slalom (pass one trap, then cross over before the next) is one of the plans.
constexpr float kTurnDelays[LanePlanner::kDelayCount] = {0.f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f};
constexpr float kGateInset = 0.3f;      // a gate counts only when the lane is well inside its frame
constexpr float kDodgeUnits = 8.f;      // a trap this close is dodged at all costs; farther ones
                                        // fade out, so a gate row before them is not given up

// A swinging thing's centre offset `t` seconds from now: it keeps its speed and turns
// at +-sweep.
float SwingOffset(const TrackThing& thing, float t) {
    if (thing.sweep <= 0 || thing.vx == 0) return 0;
    const float centre = (thing.xMin + thing.xMax) * 0.5f;
    const float a = thing.sweep, period = 4 * a;
    // Unfold the bounce: a triangle wave of period 4a through the turning points.
    float u = std::fmod(centre + thing.vx * t + a, period);
    if (u < 0) u += period;
    const float x = u <= 2 * a ? u - a : 3 * a - u;
    return x - centre;
}

}  // namespace

// Rate and damage make every later shot count, so they weigh most; a weapon generation
// comes next, range after; money helps only between levels.
float LanePlanner::GateWorth(const TrackThing& gate, ShootType shooting, bool wallAhead) {
    if (!gate.gate) return 0;
    const float v = gate.worth;
    const float push = wallAhead ? 2.f : 1.f;  // firepower, when a wall must come down
    switch (gate.gate->gateType) {
        case GateType::DoubleShoot: return shooting == ShootType::Single ? 8.f * push : -0.5f;
        case GateType::TripleShoot: return shooting != ShootType::Triple ? 12.f * push : -0.5f;
        default: break;
    }
    float weight = 1;
    switch (gate.gate->gateType) {
        case GateType::FireRate: weight = 4 * push; break;
        case GateType::Damage: weight = 4 * push; break;
        case GateType::Year: weight = 3 * push; break;
        // Range is time at the wall: the shots reach it that much sooner.
        case GateType::FireRange: weight = 2 * push * push; break;
        case GateType::Money: weight = wallAhead ? 0.1f : 0.5f; break;
        default: break;
    }
    // A bad gate costs more than a good one of the same size brings.
    return v >= 0 ? weight * v : 3.f * weight * v - 4.f;
}

void LanePlanner::Meet(const std::vector<TrackThing>& ahead, const Motion& m) const {
    const float speed = std::max(m.speed, 1.f);
    // The share of the remaining way the lane keeps after t seconds is exp(logKeep t):
    // the remaining way shrinks by the glide share each 1/60 s frame.
    const float logKeep = 60.f * std::log(std::max(1e-6f, 1.f - m.glidePerSecond / 60.f));
    meetings_.clear();
    for (const TrackThing& thing : ahead) {
        Meeting meet;
        meet.dz = std::max(0.f, thing.zMin - m.z);
        meet.near = 1.f / (1.f + meet.dz / 8.f);
        // The time the character's body overlaps the thing along z.
        meet.tIn = std::max(0.f, thing.zMin - kBodyHalfDepth - m.z) / speed;
        meet.tOut = std::max(0.f, thing.zMax + kBodyHalfDepth - m.z) / speed;
        meet.keepIn = std::exp(logKeep * meet.tIn);
        meet.keepOut = std::exp(logKeep * meet.tOut);
        meet.swingIn = SwingOffset(thing, meet.tIn);
        meet.swingOut = SwingOffset(thing, meet.tOut);
        meet.trapWeight = meet.dz < kDodgeUnits ? 1.f : std::exp(-(meet.dz - kDodgeUnits) / 4.f);
        meetings_.push_back(meet);
    }
    for (int d = 0; d < kDelayCount; ++d) keepAtDelay_[d] = std::exp(logKeep * kTurnDelays[d]);
}

float LanePlanner::Score(const std::vector<TrackThing>& ahead, const Motion& m, int delayIndex, float target,
                         ShootType shooting, const std::vector<const Gate*>& shunned) const {
    const float delay = kTurnDelays[delayIndex];
    const float keepDelay = keepAtDelay_[delayIndex];
    // The plan "glide on towards the heading for `delay` seconds, then towards `target`".
    const float atTurn = m.heading + (m.lane - m.heading) * keepDelay;
    auto laneAt = [&](float t, float keep) {
        if (t <= delay) return m.heading + (m.lane - m.heading) * keep;
        return target + (atTurn - target) * (keep / keepDelay);
    };
    float score = -0.05f * std::fabs(target - m.heading) - 0.01f * std::fabs(target) - 0.2f * delay;
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        const TrackThing& thing = ahead[i];
        const Meeting& meet = meetings_[i];
        const float near = meet.near;
        // The lane over the time the body overlaps the thing (the glide is monotonic on
        // each leg of the plan, so the ends and the turn bound it).
        const float xIn = laneAt(meet.tIn, meet.keepIn), xOut = laneAt(meet.tOut, meet.keepOut);
        float lo = std::min(xIn, xOut), hi = std::max(xIn, xOut);
        if (delay > meet.tIn && delay < meet.tOut) {
            lo = std::min(lo, atTurn);
            hi = std::max(hi, atTurn);
        }
        auto touches = [&](float margin, float shift) {
            return hi >= thing.xMin + shift - margin && lo <= thing.xMax + shift + margin;
        };
        const bool inside = xIn >= thing.xMin + kGateInset && xIn <= thing.xMax - kGateInset;
        switch (thing.kind) {
            case ThingKind::Gate:
                if (inside) {
                    const bool misjudged = std::find(shunned.begin(), shunned.end(), thing.gate) != shunned.end();
                    if (!misjudged) score += near * GateWorth(thing, shooting, m.wallAhead > 0);
                }
                else if (touches(kBodyHalfWidth, 0)) score -= near;  // a frame's edge may go either way
                break;
            case ThingKind::BarredGate:
                if (touches(kBodyHalfWidth, 0)) score -= near;
                break;
            case ThingKind::Trap: {
                // A swinging trap is met where it will be; both ends of the stay are checked.
                const float margin = kBodyHalfWidth + kTrapMargin;
                const bool hit = thing.sweep > 0 ? touches(margin, meet.swingIn) || touches(margin, meet.swingOut)
                                                 : touches(margin, 0);
                if (hit) score -= 100.f * meet.trapWeight;
                break;
            }
            case ThingKind::SpeedBand:
                if (touches(kBodyHalfWidth, 0)) score += near * (thing.worth < 0 ? -3.f : 0.3f);
                break;
            case ThingKind::Enemy:
                if (touches(kBodyHalfWidth, 0)) score += near * 0.5f;
                break;
            case ThingKind::Minigame:
                if (touches(0, 0)) score += near * 40.f;
                break;
            case ThingKind::Money:
                if (touches(kBodyHalfWidth, 0)) score += near * 3.f;
                break;
            case ThingKind::Wall:     // it spans the track: no lane passes it, only shots do
            case ThingKind::Finish:
                break;
        }
    }
    return score;
}

float LanePlanner::Choose(const std::vector<TrackThing>& ahead, const Motion& m, ShootType shooting,
                          const std::vector<const Gate*>& shunned) const {
    float best = m.heading;
    float bestScore = -1e30f;
    const int steps = static_cast<int>(std::floor(m.limit / kLaneStep));
    Meet(ahead, m);
    for (int d = 0; d < kDelayCount; ++d)
        for (int i = -steps; i <= steps; ++i) {
            const float delay = kTurnDelays[d];
            const float target = static_cast<float>(i) * kLaneStep;
            const float score = Score(ahead, m, d, target, shooting, shunned);
            if (score > bestScore + 1e-4f) {
                bestScore = score;
                // A plan that turns later keeps the heading for now.
                best = delay > 0 ? m.heading : target;
            }
        }
    return best;
}

}  // namespace app
