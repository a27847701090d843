#include "spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"

namespace spline {

namespace {

// A move covering more laps than this (a runaway speed on a tiny path) fires the
// triggers of this many laps only; where it ends is unaffected.
constexpr double kMaxLapsPerMove = 1000.0;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Order of crossings within one lap: by position along the direction of motion, then by
// group and list order for triggers at the same position.
struct Key {
    double along;
    int group;
    int index;
};
bool operator<(const Key& a, const Key& b) {
    if (a.along != b.along) return a.along < b.along;
    if (a.group != b.group) return a.group < b.group;
    return a.index < b.index;
}

double Normalize(double percent, bool loop) {
    if (!(percent == percent)) return 0.0;  // NaN
    if (!loop) return std::clamp(percent, 0.0, 1.0);
    double wrapped = percent - std::floor(percent);
    return wrapped >= 1.0 ? 0.0 : wrapped;
}

}  // namespace

void SplineFollower::SetSpline(SplinePath* path) {
    spline = path;
    ++placement_;
    ApplyMotion();
}

void SplineFollower::SetPercent(double percent) {
    ++placement_;
    percent_ = Normalize(percent, wrapMode == WrapMode::Loop);
    ApplyMotion();
}

double SplineFollower::GetDistance() const { return percent_ * CalculateLength(); }

void SplineFollower::SetDistance(double distance) {
    const double total = CalculateLength();
    SetPercent(total > 0.0 ? distance / total : 0.0);
}

double SplineFollower::CalculateLength() const {
    const SplinePath* path = spline.Get();
    return path ? path->length() : 0.0;
}

bool SplineFollower::Interrupted(bool wasFollowing) const {
    return placement_ != placementAtCross_ || spline.handle() != splineAtCross_ || (wasFollowing && !follow);
}

bool SplineFollower::Cross(SplineTrigger& trigger, double position, bool wasFollowing) {
    percent_ = Normalize(position, wrapMode == WrapMode::Loop);
    ApplyMotion();
    placementAtCross_ = placement_;
    splineAtCross_ = spline.handle();
    trigger.Invoke(*this);
    return Interrupted(wasFollowing);
}

bool SplineFollower::Reach(const Callback& callback, bool wasFollowing) {
    if (!callback) return false;
    placementAtCross_ = placement_;
    splineAtCross_ = spline.handle();
    callback(*this);
    return Interrupted(wasFollowing);
}

void SplineFollower::Move(double distance) {
    SplinePath* path = spline.Get();
    ++placement_;
    if (!path || !std::isfinite(distance) || distance == 0.0) return;
    const double total = path->length();
    if (!(total > 0.0)) return;
    double delta = distance / total;
    const int dir = delta > 0.0 ? 1 : -1;
    if (std::fabs(delta) > kMaxLapsPerMove) delta = dir * (kMaxLapsPerMove + std::fmod(std::fabs(delta), 1.0));
    const bool loop = wrapMode == WrapMode::Loop;
    const bool wasFollowing = follow;
    const double a = Normalize(percent_, loop);

    // A position is (lap, t) with t in [0, 1]. Towards the end the start is taken with t
    // in [0, 1) and towards the start with t in (0, 1], so the point where the move
    // begins is excluded whether a trigger there sits at 0.0 or at 1.0; the end bound is
    // inclusive in the same way.
    long long startLap = 0, endLap = 0;
    double startT = a, endT = a;
    bool reachedEnd = false;
    if (dir > 0) {
        if (loop) {
            const double u = a + delta, lap = std::floor(u);
            endLap = static_cast<long long>(lap);
            endT = u - lap;
        } else {
            endT = std::min(a + delta, 1.0);
            reachedEnd = a < 1.0 && a + delta >= 1.0;
        }
    } else {
        if (loop) {
            if (a <= 0.0) startLap = -1, startT = 1.0;
            const double u = static_cast<double>(startLap) + startT + delta, lap = std::ceil(u) - 1.0;
            endLap = static_cast<long long>(lap);
            endT = u - lap;
        } else {
            endT = std::max(a + delta, 0.0);
            reachedEnd = a > 0.0 && a + delta <= 0.0;
        }
    }

    for (long long lap = startLap;; lap += dir) {
        // Scanned as along = dir * t: crossed when from < along <= to.
        const double from = lap == startLap ? dir * startT : -kInf;
        const double to = lap == endLap ? dir * endT : kInf;
        Key cursor{from, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
        for (;;) {
            // Trigger lists are short; a scan per crossing keeps the order right even
            // when a listener edits the lists, and needs no scratch storage.
            const auto& groups = path->triggerGroups();
            bool found = false;
            Key best{};
            for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
                const TriggerGroup* group = groups[static_cast<std::size_t>(g)].get();
                if (!group || !group->enabled) continue;
                for (int i = 0; i < static_cast<int>(group->triggers.size()); ++i) {
                    const SplineTrigger* trigger = group->triggers[static_cast<std::size_t>(i)].get();
                    if (!trigger || !trigger->enabled || !trigger->ReactsTo(dir) || !(trigger->position == trigger->position))
                        continue;
                    Key key{dir * std::clamp(trigger->position, 0.0, 1.0), g, i};
                    if (!(cursor < key) || key.along > to) continue;
                    if (!found || key < best) best = key, found = true;
                }
            }
            if (!found) break;
            cursor = best;
            // Held so a listener that replaces the list cannot free the trigger it runs.
            std::shared_ptr<SplineTrigger> trigger =
                groups[static_cast<std::size_t>(best.group)]->triggers[static_cast<std::size_t>(best.index)];
            if (Cross(*trigger, dir * best.along, wasFollowing)) return;
        }
        if (lap == endLap) break;
        // Passing the seam between two laps.
        if (const Callback& seam = dir > 0 ? onEndReached_ : onBeginReached_) {
            percent_ = 0.0;
            ApplyMotion();
            if (Reach(seam, wasFollowing)) return;
        }
    }

    percent_ = Normalize(endT, loop);
    ApplyMotion();
    if (reachedEnd) Reach(dir > 0 ? onEndReached_ : onBeginReached_, wasFollowing);
}

SplineSample SplineFollower::sample() const {
    SplineSample out;
    out.percent = percent_;
    if (const SplinePath* path = spline.Get()) path->Evaluate(percent_, out);
    return out;
}

void SplineFollower::ApplyMotion() {
    const SplinePath* path = spline.Get();
    if (!path) return;
    engine::Transform& tr = transform();
    SplineSample at;
    float scale = 1.f;
    if (tr.parent() == &path->transform() && path->UniformlyScaled(scale)) {
        // In the path's space: neither the path's pose nor the way back down is walked.
        path->EvaluateLocal(percent_, at);
        if (applyPosition)
            tr.SetLocalPosition(at.position + (at.right * offset.x + at.up * offset.y + at.forward * offset.z) / scale);
        if (applyRotation)
            tr.SetLocalRotation(rotationOffset == engine::Vector3::zero()
                                    ? at.rotation
                                    : at.rotation * engine::Quaternion::Euler(rotationOffset));
    } else {
        path->Evaluate(percent_, at);
        if (applyPosition)
            tr.SetPosition(at.position + at.right * offset.x + at.up * offset.y + at.forward * offset.z);
        if (applyRotation)
            tr.SetRotation(rotationOffset == engine::Vector3::zero()
                               ? at.rotation
                               : at.rotation * engine::Quaternion::Euler(rotationOffset));
    }
    applied_ = Applied{true,           percent_,       spline.handle(), path->version(), engine::Transform::changeClock(),
                       offset,         rotationOffset, applyPosition,   applyRotation};
}

bool SplineFollower::StillApplied() const {
    const SplinePath* path = spline.Get();
    const Applied& a = applied_;
    return a.valid && path && a.percent == percent_ && a.path == spline.handle() && a.pathVersion == path->version() &&
           a.offset == offset && a.rotationOffset == rotationOffset && a.position == applyPosition &&
           a.rotation == applyRotation && !transform().ChangedSince(a.clock) &&
           !path->transform().ChangedSince(a.clock);
}

void SplineFollower::Update() {
    if (!follow || !spline.Get()) return;
    const double distance = static_cast<double>(followSpeed) * gameObject().engine().time().deltaTime;
    if (distance != 0.0) Move(distance);
    else if (!StillApplied()) ApplyMotion();
}

void SplineFollower::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "spline", spline);
    engine::Field(v, "followSpeed", followSpeed);
    engine::Field(v, "follow", follow);
    engine::Field(v, "wrapMode", wrapMode);
    engine::Field(v, "applyPosition", applyPosition);
    engine::Field(v, "applyRotation", applyRotation);
    engine::Field(v, "offset", offset);
    engine::Field(v, "rotationOffset", rotationOffset);
}

}  // namespace spline
