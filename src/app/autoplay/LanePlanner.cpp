#include "app/autoplay/LanePlanner.h"

#include <cmath>

#include "game/track/Gate.h"

namespace app {
namespace {

constexpr float kLaneStep = 0.25f;     // lane units between candidates
constexpr float kBodyHalfWidth = 0.6f; // how far from its lane the character still touches things
constexpr float kTrapMargin = 0.9f;    // traps get a wider berth: the glide lags the finger
constexpr float kDodgeUnits = 8.f;     // a trap this close is dodged at all costs; farther ones
                                       // fade out, so a gate row before them is not given up
constexpr float kGateInset = 0.3f;     // a gate counts only when the lane is well inside its frame

}  // namespace

// Rate and damage make every later shot count, so they weigh most; a weapon generation
// comes next, range after; money helps only between levels.
float LanePlanner::GateWorth(const TrackThing& gate, ShootType shooting) {
    if (!gate.gate) return 0;
    const float v = gate.worth;
    switch (gate.gate->gateType) {
        case GateType::DoubleShoot: return shooting == ShootType::Single ? 8.f : -0.5f;
        case GateType::TripleShoot: return shooting != ShootType::Triple ? 12.f : -0.5f;
        default: break;
    }
    float weight = 1;
    switch (gate.gate->gateType) {
        case GateType::FireRate: weight = 4; break;
        case GateType::Damage: weight = 4; break;
        case GateType::Year: weight = 3; break;
        case GateType::FireRange: weight = 2; break;
        case GateType::Money: weight = 0.5f; break;
        default: break;
    }
    // A bad gate costs more than a good one of the same size brings.
    return v >= 0 ? weight * v : 3.f * weight * v - 4.f;
}

float LanePlanner::Choose(const std::vector<TrackThing>& ahead, float characterZ, float heading, float limit,
                          ShootType shooting) const {
    float best = heading;
    float bestScore = -1e30f;
    const int steps = static_cast<int>(std::floor(limit / kLaneStep));
    for (int i = -steps; i <= steps; ++i) {
        const float x = static_cast<float>(i) * kLaneStep;
        float score = -0.05f * std::fabs(x - heading) - 0.01f * std::fabs(x);
        for (const TrackThing& t : ahead) {
            const float dz = std::fmax(0.f, t.zMin - characterZ);
            const float near = 1.f / (1.f + dz / 8.f);
            const bool touches = x >= t.xMin - kBodyHalfWidth && x <= t.xMax + kBodyHalfWidth;
            const bool hits = x >= t.xMin - kTrapMargin && x <= t.xMax + kTrapMargin;
            const bool inside = x >= t.xMin + kGateInset && x <= t.xMax - kGateInset;
            switch (t.kind) {
                case ThingKind::Gate:
                    if (inside) score += near * GateWorth(t, shooting);
                    else if (touches) score -= near * 1.f;  // a frame's edge may go either way
                    break;
                case ThingKind::BarredGate:
                    if (touches) score -= near * 1.f;
                    break;
                case ThingKind::Trap:
                    if (hits) score -= 100.f * (dz < kDodgeUnits ? 1.f : std::exp(-(dz - kDodgeUnits) / 4.f));
                    break;
                case ThingKind::SpeedBand:
                    if (touches) score += near * (t.worth < 0 ? -3.f : 0.3f);
                    break;
                case ThingKind::Enemy:
                    if (touches) score += near * 0.5f;
                    break;
                case ThingKind::Minigame:
                    if (inside || touches) score += near * 40.f;
                    break;
                case ThingKind::Finish:
                    break;
            }
        }
        if (score > bestScore + 1e-4f) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

}  // namespace app
