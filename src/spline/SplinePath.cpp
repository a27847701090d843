#include "spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Transform.h"

namespace spline {

namespace {

// Double precision vector for the curve's internals; the engine's vectors are float.
struct V {
    double x = 0.0, y = 0.0, z = 0.0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
V operator*(double s, V a) { return a * s; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V a) { return std::sqrt(Dot(a, a)); }
V Scale(V a, V s) { return {a.x * s.x, a.y * s.y, a.z * s.z}; }
V FromEngine(engine::Vector3 v) { return {v.x, v.y, v.z}; }
engine::Vector3 ToEngine(V v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

constexpr double kTiny = 1e-12;

// Unit vector, or `fallback` when a is (nearly) zero.
V Normalized(V a, V fallback) {
    double len = Length(a);
    return len > kTiny ? a * (1.0 / len) : fallback;
}

// Rotates v about the unit axis by radians.
V Rotate(V v, V axis, double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1.0 - c));
}

// Five-point Gauss-Legendre on [0, 1]: exact for the polynomial part of |p'|, and the
// square root is smooth on a table row.
constexpr double kNodes[5] = {0.5, 0.5 - 0.5 * 0.5384693101056831, 0.5 + 0.5 * 0.5384693101056831,
                              0.5 - 0.5 * 0.9061798459386640, 0.5 + 0.5 * 0.9061798459386640};
constexpr double kWeights[5] = {0.5 * 0.5688888888888889, 0.5 * 0.4786286704993665, 0.5 * 0.4786286704993665,
                                0.5 * 0.2369268850561891, 0.5 * 0.2369268850561891};

}  // namespace

// p(u) = ((a u + b) u + c) u + d for u in [0, 1].
struct SplinePath::Segment {
    V a, b, c, d;
};

// One row of the arc-length table: a curve parameter (segment index + fraction), the
// world distance from the start, and the local position and up vector there.
struct SplinePath::Sample {
    double param = 0.0;
    double distance = 0.0;
    V position;
    V up;
    // World units per unit of parameter at the start and the end of the row that begins
    // here: the slopes for inverting distance to parameter within the row.
    double startSpeed = 0.0;
    double endSpeed = 0.0;
};

struct SplinePath::CurvePoint {
    V position;
    V derivative;
};

SplinePath::SplinePath() { triggerGroups_.push_back(std::make_shared<TriggerGroup>()); }

SplinePath::~SplinePath() = default;

void SplinePath::SetPoints(std::vector<engine::Vector3> localPoints) {
    points_ = std::move(localPoints);
    MarkDirty();
}

void SplinePath::SetPoint(int index, engine::Vector3 localPoint) {
    if (index < 0 || index >= static_cast<int>(points_.size())) return;
    points_[static_cast<std::size_t>(index)] = localPoint;
    MarkDirty();
}

void SplinePath::SetClosed(bool closed) {
    closed_ = closed;
    MarkDirty();
}

void SplinePath::SetType(SplineType type) {
    type_ = type;
    MarkDirty();
}

void SplinePath::SetSamplesPerSegment(int samples) {
    samplesPerSegment_ = std::max(1, samples);
    MarkDirty();
}

void SplinePath::Rebuild() { Build(); }

int SplinePath::segmentCount() const {
    int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

void SplinePath::EnsureTable() const {
    if (dirty_ || transform().lossyScale() != builtScale_) Build();
}

void SplinePath::Build() const {
    dirty_ = false;
    builtScale_ = transform().lossyScale();
    const V scale = FromEngine(builtScale_);
    const int n = static_cast<int>(points_.size());
    const int segCount = segmentCount();
    length_ = 0.0;
    // resize, not reassign: a rebuild with the same shape (a scale tween) reuses storage.
    segments_.resize(static_cast<std::size_t>(segCount));
    if (segCount == 0) {
        samples_.resize(n == 1 ? 1 : 0);
        if (n == 1) samples_[0] = Sample{0.0, 0.0, FromEngine(points_[0]), V{0.0, 1.0, 0.0}};
        return;
    }

    auto point = [&](int i) { return FromEngine(points_[static_cast<std::size_t>(((i % n) + n) % n)]); };
    for (int i = 0; i < segCount; ++i) {
        V p1 = point(i), p2 = point(i + 1);
        Segment& s = segments_[static_cast<std::size_t>(i)];
        if (type_ == SplineType::Linear) {
            s = Segment{V{}, V{}, p2 - p1, p1};
            continue;
        }
        // Open ends get mirrored phantom neighbours so the end tangents follow the chord.
        V p0 = (closed_ || i > 0) ? point(i - 1) : 2.0 * p1 - p2;
        V p3 = (closed_ || i + 2 < n) ? point(i + 2) : 2.0 * p2 - p1;
        // Centripetal knots: intervals are square roots of the chord lengths.
        double dt0 = std::sqrt(Length(p1 - p0));
        double dt1 = std::sqrt(Length(p2 - p1));
        double dt2 = std::sqrt(Length(p3 - p2));
        if (dt1 < 1e-4) dt1 = 1.0;
        if (dt0 < 1e-4) dt0 = dt1;
        if (dt2 < 1e-4) dt2 = dt1;
        V m1 = ((p1 - p0) * (1.0 / dt0) - (p2 - p0) * (1.0 / (dt0 + dt1)) + (p2 - p1) * (1.0 / dt1)) * dt1;
        V m2 = ((p2 - p1) * (1.0 / dt1) - (p3 - p1) * (1.0 / (dt1 + dt2)) + (p3 - p2) * (1.0 / dt2)) * dt1;
        s = Segment{2.0 * p1 - 2.0 * p2 + m1 + m2, -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2, m1, p1};
    }

    const int rowsPerSegment = type_ == SplineType::Linear ? 1 : samplesPerSegment_;
    const std::size_t rows = static_cast<std::size_t>(segCount * rowsPerSegment + 1);
    samples_.resize(rows);
    double distance = 0.0;
    CurvePoint at;
    for (std::size_t k = 0; k < rows; ++k) {
        const int seg = static_cast<int>(k) / rowsPerSegment;
        const int j = static_cast<int>(k) % rowsPerSegment;
        const double param = k + 1 == rows ? segCount : seg + static_cast<double>(j) / rowsPerSegment;
        Curve(param, at);
        samples_[k].param = param;
        samples_[k].distance = distance;
        samples_[k].position = at.position;
        if (k + 1 == rows) break;
        if (type_ == SplineType::Linear) {
            // A chord is its own length; quadrature would only add rounding.
            distance += Length(Scale(segments_[static_cast<std::size_t>(seg)].c, scale));
            continue;
        }
        const double step = 1.0 / rowsPerSegment;
        samples_[k].startSpeed = Length(Scale(at.derivative, scale));
        for (int q = 0; q < 5; ++q) {
            Curve(param + kNodes[q] * step, at);
            distance += kWeights[q] * step * Length(Scale(at.derivative, scale));
        }
        // The row's end in its own segment (the next row may start the next segment).
        const double endParam = seg + static_cast<double>(j + 1) / rowsPerSegment;
        Curve(std::nextafter(endParam, param), at);
        samples_[k].endSpeed = Length(Scale(at.derivative, scale));
    }
    length_ = distance;

    // Up vectors by parallel transport (double reflection) along the rows: the frame
    // turns only as much as the tangent does, so a loop in a plane keeps an in-plane up.
    auto tangentAt = [&](std::size_t k, V previous) {
        Curve(samples_[k].param, at);
        V t = Normalized(at.derivative, V{});
        if (Dot(t, t) > 0.0) return t;
        std::size_t a = k + 1 < rows ? k : k - 1;
        return Normalized(samples_[a + 1].position - samples_[a].position, previous);
    };
    V tangent = tangentAt(0, V{0.0, 0.0, 1.0});
    const V firstTangent = tangent;
    V up = Normalized(V{0.0, 1.0, 0.0} - tangent * tangent.y, V{});
    if (Dot(up, up) == 0.0) up = Normalized(V{0.0, 0.0, 1.0} - tangent * tangent.z, V{1.0, 0.0, 0.0});
    samples_[0].up = up;
    for (std::size_t k = 0; k + 1 < rows; ++k) {
        V next = tangentAt(k + 1, tangent);
        V v1 = samples_[k + 1].position - samples_[k].position;
        double c1 = Dot(v1, v1);
        V r = up, t = tangent;
        if (c1 > kTiny) {
            r = up - v1 * (2.0 / c1 * Dot(v1, up));
            t = tangent - v1 * (2.0 / c1 * Dot(v1, tangent));
        }
        V v2 = next - t;
        double c2 = Dot(v2, v2);
        if (c2 > kTiny) r = r - v2 * (2.0 / c2 * Dot(v2, r));
        up = Normalized(r - next * Dot(r, next), up);
        samples_[k + 1].up = up;
        tangent = next;
    }

    // On a closed path the transported frame may come back twisted; spread the twist
    // along the lap so the up vector is continuous through the seam.
    if (closed_ && length_ > kTiny) {
        V end = samples_[rows - 1].up;
        V axis = Cross(tangent, firstTangent);
        double sine = Length(axis);
        if (sine > kTiny) end = Rotate(end, axis * (1.0 / sine), std::atan2(sine, Dot(tangent, firstTangent)));
        double twist = std::atan2(Dot(firstTangent, Cross(end, samples_[0].up)), Dot(end, samples_[0].up));
        for (std::size_t k = 1; k < rows; ++k) {
            V t = tangentAt(k, firstTangent);
            samples_[k].up = Rotate(samples_[k].up, t, twist * samples_[k].distance / length_);
        }
    }
}

void SplinePath::Curve(double param, CurvePoint& out) const {
    const int segCount = static_cast<int>(segments_.size());
    int seg = std::clamp(static_cast<int>(std::floor(param)), 0, segCount - 1);
    double u = param - seg;
    const Segment& s = segments_[static_cast<std::size_t>(seg)];
    out.position = ((s.a * u + s.b) * u + s.c) * u + s.d;
    out.derivative = (s.a * (3.0 * u) + s.b * 2.0) * u + s.c;
}

std::size_t SplinePath::RowAt(double distance) const {
    auto it = std::upper_bound(samples_.begin(), samples_.end(), distance,
                               [](double d, const Sample& s) { return d < s.distance; });
    std::size_t i = it == samples_.begin() ? 0 : static_cast<std::size_t>(it - samples_.begin()) - 1;
    return std::min(i, samples_.size() - 2);
}

double SplinePath::Locate(double percent, CurvePoint& at, std::size_t& row) const {
    const double d = percent * length_;
    row = RowAt(d);
    const Sample& r0 = samples_[row];
    const Sample& r1 = samples_[row + 1];
    const double span = r1.distance - r0.distance;
    const double f = span > 0.0 ? std::clamp((d - r0.distance) / span, 0.0, 1.0) : 0.0;
    const double dp = r1.param - r0.param;
    double param = r0.param + dp * f;
    if (type_ != SplineType::Linear && r0.startSpeed > kTiny && r0.endSpeed > kTiny) {
        // Parameter as a cubic Hermite function of distance, with the slopes dp/ds at
        // both ends: a curve whose speed changes across a row still moves at an even
        // world speed. Slopes are capped at 3x the mean so the map stays monotonic.
        const double m0 = std::min(span / r0.startSpeed, 3.0 * dp), m1 = std::min(span / r0.endSpeed, 3.0 * dp);
        const double f2 = f * f, f3 = f2 * f;
        param = r0.param + dp * (3.0 * f2 - 2.0 * f3) + m0 * (f3 - 2.0 * f2 + f) + m1 * (f3 - f2);
    }
    Curve(param, at);
    return f;
}

double SplinePath::Wrap(double percent) const {
    if (!(percent == percent)) return 0.0;  // NaN
    if (!closed_) return std::clamp(percent, 0.0, 1.0);
    if (percent >= 0.0 && percent <= 1.0) return percent;
    double wrapped = percent - std::floor(percent);
    return wrapped >= 1.0 ? 0.0 : wrapped;
}

double SplinePath::length() const {
    EnsureTable();
    return length_;
}

double SplinePath::CalculateLength(double fromPercent, double toPercent) const {
    return (std::clamp(toPercent, 0.0, 1.0) - std::clamp(fromPercent, 0.0, 1.0)) * length();
}

SplineSample SplinePath::Evaluate(double percent) const {
    SplineSample out;
    Evaluate(percent, out);
    return out;
}

namespace {
// The frame a sample is given in: the path's world pose, or its own space (no pose).
struct WorldPose {
    const engine::Transform& tr;
    engine::Vector3 Point(engine::Vector3 p) const { return tr.TransformPoint(p); }
    engine::Vector3 Direction(engine::Vector3 v) const { return tr.TransformVector(v); }
    engine::Vector3 Origin() const { return tr.position(); }
    engine::Vector3 Forward() const { return tr.forward(); }
    engine::Vector3 Up() const { return tr.up(); }
    engine::Vector3 Right() const { return tr.right(); }
    engine::Quaternion Rotation() const { return tr.rotation(); }
};
struct OwnSpace {
    engine::Vector3 Point(engine::Vector3 p) const { return p; }
    engine::Vector3 Direction(engine::Vector3 v) const { return v; }
    engine::Vector3 Origin() const { return engine::Vector3::zero(); }
    engine::Vector3 Forward() const { return engine::Vector3::forward(); }
    engine::Vector3 Up() const { return engine::Vector3::up(); }
    engine::Vector3 Right() const { return engine::Vector3::right(); }
    engine::Quaternion Rotation() const { return engine::Quaternion::identity(); }
};
}  // namespace

template <class Pose>
void SplinePath::EvaluateIn(const Pose& pose, double percent, SplineSample& out) const {
    EnsureTable();
    const double p = Wrap(percent);
    out.percent = p;
    if (samples_.size() < 2) {
        out.position = samples_.empty() ? pose.Origin() : pose.Point(ToEngine(samples_[0].position));
        out.forward = pose.Forward();
        out.up = pose.Up();
        out.right = pose.Right();
        out.rotation = pose.Rotation();
        return;
    }
    CurvePoint at;
    std::size_t i = 0;
    const double f = Locate(p, at, i);
    const Sample& r0 = samples_[i];
    const Sample& r1 = samples_[i + 1];
    out.position = pose.Point(ToEngine(at.position));

    engine::Vector3 forward = pose.Direction(ToEngine(Normalized(at.derivative, r1.position - r0.position))).normalized();
    if (forward == engine::Vector3::zero()) forward = pose.Forward();
    V localUp = r0.up + (r1.up - r0.up) * f;
    engine::Vector3 up = engine::Vector3::ProjectOnPlane(pose.Direction(ToEngine(localUp)), forward).normalized();
    if (up == engine::Vector3::zero()) up = engine::Vector3::ProjectOnPlane(pose.Up(), forward).normalized();
    if (up == engine::Vector3::zero()) up = engine::Vector3::ProjectOnPlane(pose.Forward(), forward).normalized();
    out.forward = forward;
    out.up = up;
    out.right = engine::Vector3::Cross(up, forward);
    out.rotation = engine::Quaternion::LookRotation(forward, up);
}

void SplinePath::Evaluate(double percent, SplineSample& out) const { EvaluateIn(WorldPose{transform()}, percent, out); }

// As Evaluate, less the pose: a uniform scale leaves every direction as it is.
void SplinePath::EvaluateLocal(double percent, SplineSample& out) const { EvaluateIn(OwnSpace{}, percent, out); }

bool SplinePath::UniformlyScaled(float& scale) const {
    scale = 1.f;
    for (const engine::Transform* t = &transform(); t; t = t->parent()) {
        const engine::Vector3 s = t->localScale();
        if (!(s.x > 0.f) || s.x != s.y || s.x != s.z) return false;
        scale *= s.x;
    }
    return true;
}

engine::Vector3 SplinePath::EvaluatePosition(double percent) const {
    EnsureTable();
    const engine::Transform& tr = transform();
    if (samples_.size() < 2)
        return samples_.empty() ? tr.position() : tr.TransformPoint(ToEngine(samples_[0].position));
    CurvePoint at;
    std::size_t row = 0;
    Locate(Wrap(percent), at, row);
    return tr.TransformPoint(ToEngine(at.position));
}

double SplinePath::Travel(double fromPercent, double distance) const {
    const double total = length();
    double p = Wrap(fromPercent) + (total > 0.0 ? distance / total : 0.0);
    if (!closed_) return std::clamp(p, 0.0, 1.0);
    p -= std::floor(p);
    return p >= 1.0 ? 0.0 : p;
}

double SplinePath::Project(engine::Vector3 worldPoint) const {
    EnsureTable();
    if (samples_.size() < 2 || length_ <= 0.0) return 0.0;
    // Compare in world-scaled local space so a stretched path projects as it looks.
    const V scale = FromEngine(builtScale_);
    const V target = Scale(FromEngine(transform().InverseTransformPoint(worldPoint)), scale);
    double best = -1.0, bestDistance = 0.0;
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        V a = Scale(samples_[i].position, scale);
        V ab = Scale(samples_[i + 1].position, scale) - a;
        double len2 = Dot(ab, ab);
        double t = len2 > kTiny ? std::clamp(Dot(target - a, ab) / len2, 0.0, 1.0) : 0.0;
        V offset = a + ab * t - target;
        double d2 = Dot(offset, offset);
        if (best < 0.0 || d2 < best) {
            best = d2;
            bestDistance = samples_[i].distance + (samples_[i + 1].distance - samples_[i].distance) * t;
        }
    }
    double p = bestDistance / length_;
    return closed_ && p >= 1.0 ? 0.0 : p;
}

TriggerGroup& SplinePath::triggerGroup(int index) {
    const std::size_t i = static_cast<std::size_t>(std::max(0, index));
    if (triggerGroups_.size() <= i) triggerGroups_.resize(i + 1);
    for (auto& g : triggerGroups_)
        if (!g) g = std::make_shared<TriggerGroup>();
    return *triggerGroups_[i];
}

void SplinePath::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "points", points_);
    engine::Field(v, "closed", closed_);
    engine::Field(v, "splineType", type_);  // "type" names the component in data
    detail::SharedListField<TriggerGroup> groups(triggerGroups_);
    v.VisitList("triggerGroups", groups);
    MarkDirty();  // the visitor may have written the points
}

}  // namespace spline
