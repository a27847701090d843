#pragma once
// SplinePath: a path through control points given in this object's local space, open
// or closed, placed in the world by the object's transform. Positions along it are
// percents: fractions of its arc length, 0 at the first point, 1 at the end (on a
// closed path 1 is the first point again, reached after one lap). Percents are double
// so that followers looping for a long time keep their spacing.
//
// The curve is sampled into an arc-length table, rebuilt when the points, the closed
// flag, the type or the object's world scale change; lengths are in world units.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "spline/TriggerGroup.h"

namespace spline {

// CatmullRom is the centripetal kind: it passes through every point and neither loops
// nor overshoots when the points are unevenly spaced.
enum class SplineType { CatmullRom, Linear };

}  // namespace spline

template <>
struct engine::EnumNames<spline::SplineType> {
    static constexpr std::array<std::string_view, 2> names{"CatmullRom", "Linear"};
};

namespace spline {

// A point on the path in world space. forward is the unit tangent towards the end, up
// a unit normal that turns as little as possible along the path, right = up x forward.
struct SplineSample {
    engine::Vector3 position;
    engine::Vector3 forward = engine::Vector3::forward();
    engine::Vector3 up = engine::Vector3::up();
    engine::Vector3 right = engine::Vector3::right();
    engine::Quaternion rotation;  // LookRotation(forward, up)
    double percent = 0.0;
};

class SplinePath : public engine::Component {
public:
    SplinePath();
    ~SplinePath() override;

    const std::vector<engine::Vector3>& points() const { return points_; }
    void SetPoints(std::vector<engine::Vector3> localPoints);
    void SetPoint(int index, engine::Vector3 localPoint);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    SplineType type() const { return type_; }
    void SetType(SplineType type);
    // Table rows per curved segment (a linear segment needs one); at least 1.
    int samplesPerSegment() const { return samplesPerSegment_; }
    void SetSamplesPerSegment(int samples);

    // Rebuilds the arc-length table now; queries also rebuild it when it is stale.
    void Rebuild();

    // World length of the whole path.
    double length() const;
    // World length from one percent to another (negative when to < from).
    double CalculateLength(double fromPercent = 0.0, double toPercent = 1.0) const;

    // Percents outside [0, 1] wrap on a closed path and clamp on an open one.
    SplineSample Evaluate(double percent) const;
    void Evaluate(double percent, SplineSample& out) const;
    engine::Vector3 EvaluatePosition(double percent) const;
    // The sample in this object's own space (position in local units, directions and
    // rotation in its frame), for a child of the path; true to Evaluate only while
    // UniformlyScaled, which also gives the world scale of a local unit.
    void EvaluateLocal(double percent, SplineSample& out) const;
    bool UniformlyScaled(float& scale) const;
    // Moves on whenever the points, the closed flag, the type or the table's rows change.
    std::uint64_t version() const { return version_; }

    // The percent reached after moving `distance` world units from `fromPercent`
    // (negative goes towards the start): wraps on a closed path, clamps on an open one.
    double Travel(double fromPercent, double distance) const;
    // Percent of the point of the path nearest to a world point.
    double Project(engine::Vector3 worldPoint) const;

    // Every path starts with one empty group, so code can always set up group 0.
    std::vector<std::shared_ptr<TriggerGroup>>& triggerGroups() { return triggerGroups_; }
    const std::vector<std::shared_ptr<TriggerGroup>>& triggerGroups() const { return triggerGroups_; }
    // The group at index, made (with any groups before it) when missing.
    TriggerGroup& triggerGroup(int index);

    // Data: points, closed, type, triggerGroups.
    void Fields(engine::FieldVisitor& v) override;

private:
    // One body for Evaluate and EvaluateLocal, the sample given in Pose's frame.
    template <class Pose>
    void EvaluateIn(const Pose& pose, double percent, SplineSample& out) const;
    struct Segment;
    struct Sample;
    struct CurvePoint;

    void EnsureTable() const;
    void MarkDirty() {
        dirty_ = true;
        ++version_;
    }
    void Build() const;
    int segmentCount() const;
    // Local position and derivative at a table parameter (segment index + fraction).
    void Curve(double param, CurvePoint& out) const;
    // Index i of the table row with distance[i] <= d <= distance[i + 1].
    std::size_t RowAt(double distance) const;
    // The curve at a wrapped percent (needs two rows or more): fills `at`, the row, and
    // returns the fraction between that row and the next.
    double Locate(double percent, CurvePoint& at, std::size_t& row) const;
    double Wrap(double percent) const;

    std::vector<engine::Vector3> points_;
    bool closed_ = true;
    SplineType type_ = SplineType::CatmullRom;
    int samplesPerSegment_ = 24;
    std::vector<std::shared_ptr<TriggerGroup>> triggerGroups_;

    // Cache, rebuilt lazily from const queries.
    mutable std::vector<Segment> segments_;
    mutable std::vector<Sample> samples_;
    mutable double length_ = 0.0;
    mutable engine::Vector3 builtScale_;
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace spline
